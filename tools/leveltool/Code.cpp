// leveltool code / decode: a level line to its share code and back, with the game's own code.
#include <cstdio>
#include <cstdlib>

#include "game/Figure.h"
#include "game/LevelReader.h"
#include "game/ShareCode.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/Commands.h"

namespace leveltool {

int runCode(const std::vector<std::string>& args) {
    int number = 0;
    // The count is tested before args[1] is read. atoi gives 0 for text that starts with no
    // number, which lands in the usage message, while "12x" is taken as 12.
    if (args.size() != 2 || (number = std::atoi(args[1].c_str())) < 1) {
        std::fputs("usage: leveltool code FILE N   (N counts from 1)\n", stderr);
        return 2;
    }
    const auto lines = readLevelFile(args[0], "code");
    if (!lines) return 1;
    if (number > static_cast<int>(lines->size())) {
        std::fprintf(stderr, "leveltool code: %s has %zu levels, not %d\n", args[0].c_str(), lines->size(), number);
        return 1;
    }
    std::string why;
    // N counts from 1, so both the line index and the level index are N - 1; the range test above
    // keeps the index inside the file.
    const auto figure = figureOf(readLevelLine((*lines)[static_cast<size_t>(number - 1)], number - 1), &why);
    if (!figure) {
        std::fprintf(stderr, "leveltool code: %s: %s\n", args[0].c_str(), why.c_str());
        return 1;
    }
    std::printf("%s\n", shareCode(*figure).c_str());
    return 0;
}

int runDecode(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fputs("usage: leveltool decode CODE\n", stderr);
        return 2;
    }
    std::string why;
    const auto line = levelLineOfCode(args[0], &why);
    // A code that cannot be decoded returns 2, like wrong usage, whereas runCode returns 1 for a
    // level it cannot encode.
    if (!line) {
        std::fprintf(stderr, "leveltool decode: %s\n", why.c_str());
        return 2;
    }
    std::printf("%s\n", line->c_str());
    return 0;
}

}  // namespace leveltool
