#pragma once
// The checks a shipped level line must pass, on top of being readable by the game.
#include <optional>
#include <string>
#include <vector>

#include "game/Packs.h"
#include "tools/leveltool/LevelGraph.h"

namespace leveltool {

// Every problem of one level line, each "level <levelIndex + 1>: ..."; empty when the line is fit to ship.
std::vector<std::string> checkLine(const std::string& line, int levelIndex = 0);

// Repeated puzzles (graphs equal up to renumbering): one of this many links or more may appear once in a file;
// a smaller one, of which there are few, again at least minRepeatDistance lines later.
inline constexpr int repeatableBelowLinks = 6;
inline constexpr int minRepeatDistance = 20;
// Near repeats: puzzles equal once every chain of two-link nodes is smoothed into one link (smoothedKey). A level
// of this many links or more may not near-repeat any level before it, and the opening levels none at all. Only
// levels of plain links are compared so.
inline constexpr int nearRepeatOpening = 40;
using ::fingerSlack;

struct Finding {
    int line = 0;  // 1-based line of the level file
    std::string message;
};

// Every problem of a whole level file: each line's own, puzzles repeated across lines, and fewer lines than the
// game reads from it (the campaign's 260, or a pack's own count).
std::vector<Finding> checkLines(const std::vector<std::string>& lines, int levelsRead = packs::campaign.total);

// The lines of a level file; none, after a message on stderr naming the command, when it cannot be read.
std::optional<std::vector<std::string>> readLevelFile(const std::string& file, const char* command);

}  // namespace leveltool
