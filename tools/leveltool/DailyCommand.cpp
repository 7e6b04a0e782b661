// leveltool daily: the level line of a date's daily puzzle, as the game makes it; with a count of days, each of
// those days from the date on, as "YYYY-MM-DD LINE" lines.
#include <charconv>
#include <cstdio>

#include "game/Daily.h"
#include "tools/leveltool/Commands.h"

namespace leveltool {

int runDaily(const std::vector<std::string>& args) {
    const auto date = args.size() == 1 || args.size() == 2 ? parseDate(args[0]) : std::nullopt;
    int days = 0;
    const bool counted = args.size() == 2;
    if (counted) {
        const std::string& n = args[1];
        const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), days);
        if (ec != std::errc() || end != n.data() + n.size() || days < 1 || days > 3660) days = 0;
    }
    const bool inRange = date && (!counted || parseDate(dateText(dateOfDay(dayNumber(*date) + days - 1))));
    if (!date || (counted && days == 0) || !inRange) {
        std::fputs("usage: leveltool daily YYYY-MM-DD [DAYS]   (real days of 2000 to 2199; DAYS from 1 to 3660)\n", stderr);
        return 2;
    }
    if (!counted) {
        std::printf("%s\n", dailyPuzzle(*date).line.c_str());
        return 0;
    }
    for (int i = 0; i < days; ++i) {
        const CalendarDate day = dateOfDay(dayNumber(*date) + i);
        std::printf("%s %s\n", dateText(day).c_str(), dailyPuzzle(day).line.c_str());
    }
    return 0;
}

}  // namespace leveltool
