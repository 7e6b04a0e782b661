// leveltool daily: the level line of a date's daily puzzle, as the game makes it.
#include <cstdio>

#include "game/Daily.h"
#include "tools/leveltool/Commands.h"

namespace leveltool {

int runDaily(const std::vector<std::string>& args) {
    const auto date = args.size() == 1 ? parseDate(args[0]) : std::nullopt;
    if (!date) {
        std::fputs("usage: leveltool daily YYYY-MM-DD   (a real day of 2000 to 2199)\n", stderr);
        return 2;
    }
    std::printf("%s\n", dailyPuzzle(*date).line.c_str());
    return 0;
}

}  // namespace leveltool
