#pragma once
// The stroke's own sounds: a tick for the node a stroke starts on, one tone per degree of the scale the
// level's links climb, a low thud for a failed stroke and a bright chord for the last link. They play over
// each other and over the win jingle, so each stays well under full scale (the content test mixes them).
#include <filesystem>
#include <vector>

namespace soundgen {

inline constexpr int kStrokeScaleNotes = 15;  // two octaves of C major, C5 to C7

std::vector<float> strokeStart();
std::vector<float> strokeLink(int degree);  // 0 (the lowest) to kStrokeScaleNotes - 1
std::vector<float> strokeFail();
std::vector<float> strokeDone();

// Writes them into `folder` as stroke_start, stroke_link_1 (the lowest) to stroke_link_15, stroke_fail and
// stroke_done (.wav); false when a file cannot be written.
bool writeStrokeSounds(const std::filesystem::path& folder);

}  // namespace soundgen
