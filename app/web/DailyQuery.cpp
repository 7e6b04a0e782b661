// What the page may ask the game outside its frames: the level line of a date's daily puzzle, as the Daily
// button would play it, so a browser can be checked to make the same dailies as the desktop (tests/web).
// From JavaScript: Module.ccall('linklight_daily_line', 'string', ['string'], ['2026-12-25']); "" for no date.
#include <emscripten.h>

#include <string>

#include "game/Daily.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* linklight_daily_line(const char* date) {
    static std::string line;
    const auto day = parseDate(date ? date : "");
    line = day ? dailyPuzzle(*day).line : "";
    return line.c_str();
}
