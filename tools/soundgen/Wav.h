#pragma once
// Writes 16-bit PCM mono WAV files, the format every sound of the game ships in.
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;

// Samples are in -1..1 (clipped beyond); false (and a line on stderr) when the file cannot be written.
bool writeWav(const std::string& file, const std::vector<float>& samples);

}  // namespace soundgen
