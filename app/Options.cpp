/*
 * Turns the command line into an Options, reading left to right and stopping at the first word it
 * cannot understand. An option with a value takes the next word, checks it at once and stores the
 * result, so the caller gets numbers already in range and a share code or day already turned into
 * a level line. --play, --link and --daily write the same figure fields, so the last of them
 * decides the figure.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "game/Daily.h"
#include "game/GameData.h"
#include "game/ShareCode.h"

namespace app {

const char* const kUsage =
    "usage: linklight [options]\n"
    "  --headless          run without a window (screenshots are drawn offscreen, sound is silent)\n"
    "  --script FILE       run the commands of FILE with fixed 1/60 s frames, then exit\n"
    "  --data-dir DIR      keep saved progress (prefs.db) in DIR\n"
    "  --lang CODE         use this language (en, es, fr, de, pt, it) instead of the device's\n"
    "  --log FILE          also write every log line to FILE\n"
    "  --scene NAME        start in the scene NAME\n"
    "  --level N           play level N, 1 to 260 (with --scene Game)\n"
    "  --play CODE         play the figure of a share code\n"
    "  --link CODE         the same for a code from a link: a bad one opens the menu, which says what is wrong\n"
    "  --daily YYYY-MM-DD  play that day's daily puzzle\n"
    "  --size WxH          window (or headless canvas) size in pixels; default: a window fitting the screen,\n"
    "                      a 720x1280 canvas\n"
    "  --fullscreen        fill the screen (F11 switches while playing)\n"
    "  --resources DIR     read the game's pictures, sounds and texts from DIR\n"
    "  --version           print the version\n"
    "  --help              print this text\n";

namespace {
// The whole word must be a decimal number that fits an int. from_chars stops at the first other
// character, so the end check refuses "12x"; an empty word, a leading space or a leading "+" fails
// as well. After "12x" `out` already holds 12, so a caller must not use it on false.
bool toInt(std::string_view s, int& out) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string* error) {
    Options o;
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    // --help and --version only set a flag, so a bad word after them still fails the whole line.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next word whatever it looks like and moves i past it: "--scene --headless"
        // asks for a scene called "--headless". False when the line ends first.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--version") o.version = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") { if (!value(o.script) || o.script.empty()) return fail("--script needs a file"); }
        else if (a == "--data-dir") { if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder"); }
        else if (a == "--lang") { if (!value(o.lang) || o.lang.empty()) return fail("--lang needs a language code"); }
        else if (a == "--resources") { if (!value(o.resources) || o.resources.empty()) return fail("--resources needs a folder"); }
        else if (a == "--log") { if (!value(o.logFile) || o.logFile.empty()) return fail("--log needs a file"); }
        else if (a == "--scene") { if (!value(o.scene)) return fail("--scene needs a scene name"); }
        else if (a == "--level") {
            if (!value(v) || !toInt(v, o.level) || o.level < 1 || o.level > GameData::totalLevel)
                return fail("--level needs a level number from 1 to " + std::to_string(GameData::totalLevel));
        } else if (a == "--play") {
            std::string why;
            if (!value(v)) return fail("--play needs a share code");
            const auto line = levelLineOfCode(v, &why);
            if (!line) return fail("--play: " + why);
            o.figureLine = *line;
            // Clears the day an earlier --daily may have left; otherwise this figure would pass
            // for that day's puzzle.
            o.dailyDate.clear();
        } else if (a == "--link") {
            std::string why;
            if (!value(v)) return fail("--link needs a share code");
            CodeFault fault = CodeFault::None;
            const auto line = levelLineOfCode(v, &why, &fault);
            // A bad code is no failure here: the line becomes empty and linkFault keeps the
            // reason, which openScenes passes on.
            o.figureLine = line.value_or("");
            o.dailyDate.clear();
            o.linkFault = fault;
        } else if (a == "--daily") {
            const auto date = value(v) ? parseDate(v) : std::nullopt;
            if (!date) return fail("--daily needs a day as YYYY-MM-DD, from 2000 to 2199");
            o.figureLine = dailyPuzzle(*date).line;
            o.dailyDate = dateText(*date);
        } else if (a == "--size") {
            // For "720x1280" x is 3, which gives "720" and "1280"; in "720x1280x2" the second part
            // fails toInt. A missing value ends up as npos and so shares the error message.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !toInt(std::string_view(v).substr(0, x), o.width) ||
                !toInt(std::string_view(v).substr(x + 1), o.height) || o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192)
                return fail("--size needs WIDTHxHEIGHT in pixels, e.g. 720x1280");
        } else {
            return fail("unknown option " + std::string(a));
        }
    }
    return o;
}

}  // namespace app
