#include "app/web/BrowserSession.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/FrameLoop.h"
#include "engine/Log.h"
#include "platform/web/BrowserStorage.h"

namespace app::web {

namespace {

// How the page's passes are paced: on every frame of the screen, on a timer, or asleep.
enum class Pace { Screen, Timer, Asleep };

struct Page {
    std::unique_ptr<Session> session;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<ScriptRunner> script;
    ParsedScript parsed;
    Pace pace = Pace::Screen;
};

// Left alone for a second, the page runs the game on a timer, 15 passes a second, instead of on every frame
// of the screen: what still moves on its own (the drifting lights) moves as before, drawn a quarter as
// often. The steps keep the wall clock (each pass runs the steps that fell due). The first input brings the
// screen's rate back.
constexpr double kRestAfterSeconds = 1.0;
constexpr int kRestingFrameMs = 66;
// Where the next step that changes anything is further off than this (a still screen, a clock between its
// seconds), the page sleeps until it falls due or the player's input comes (pre.js), as the desktop loop
// waits for its events: no timer and no frame in between. The pass that wakes runs at once, on a timer
// rather than on the screen's next frame: asking for a frame sets the browser's frame clock ticking for a
// while, which a still screen would pay for at every wake.
constexpr double kSleepPastSeconds = 0.05;
// The page has no threads of its own, so nothing answers outside a pass: a still screen may sleep until its
// next change however far off (a level's clock: its next second), up to this.
constexpr int kLongestRestSteps = 2 * 60;

// The page's one game; it stays for the page's life (the browser never runs main's return path's cleanup).
Page& page() {
    static Page p;
    return p;
}

// A script's `dump` and `shot` write in the page's memory, never in the save folder, which is copied to the
// browser's storage: one there would replace the player's saves. The first such line refuses the script.
std::string writesInSaveFolder(const ParsedScript& script, const std::string& fileName) {
    namespace fs = std::filesystem;
    const fs::path saves = fs::path(platform::web::kSaveFolder).lexically_normal();
    for (const ScriptCommand& c : script.commands) {
        if (c.kind != ScriptCommand::Kind::Dump && c.kind != ScriptCommand::Kind::Shot) continue;
        const fs::path file = (fs::path("/") / c.file).lexically_normal();
        if (std::mismatch(saves.begin(), saves.end(), file.begin(), file.end()).first == saves.end())
            return fileName + ":" + std::to_string(c.line) + ": " + c.file + " lies in the save folder " +
                   saves.string() + ", which a script may not write";
    }
    return {};
}

// The page waits for the copy of the saves to finish, then writes the end line on the console.
void ended(int status) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.linklightEnded($0); }, status);
}

void frame() {
    Page& p = page();
    if (p.script) {
        // The player's own input is not mixed into a script.
        p.session->host->input().pump([](const engine::InputEvent&) {});
        if (!p.script->next()) ended(p.script->status());
        return;
    }
    if (!p.loop->pass()) {
        p.loop->report();
        ended(0);
        return;
    }
    const double until = p.loop->untilNext();
    const Pace pace = until > kSleepPastSeconds                                                ? Pace::Asleep
                      : p.session->engine->secondsSinceInput() >= kRestAfterSeconds ? Pace::Timer
                                                                                     : Pace::Screen;
    if (pace != p.pace) {
        p.pace = pace;
        if (pace == Pace::Screen) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        else emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, pace == Pace::Timer ? kRestingFrameMs : 0);
    }
    if (pace == Pace::Asleep) {
        emscripten_pause_main_loop();
        EM_ASM({ Module.linklightSleep($0); }, static_cast<int>(std::ceil(until * 1000)));
    }
}

}  // namespace

void handOff(std::unique_ptr<Session> session, const Options& o, std::optional<ParsedScript> script) {
    Page& p = page();
    p.session = std::move(session);
    engine::Engine& e = *p.session->engine;
    if (!script) {
        p.loop = std::make_unique<FrameLoop>(e, *p.session->host, o.headless, kLongestRestSteps);
        // The first screen is drawn now, not at the screen's next frame: the page shows it a frame sooner.
        p.loop->pass();
    } else if (const std::string refused = script->ok() ? writesInSaveFolder(*script, o.script) : script->error;
               !refused.empty()) {
        engine::log::write(refused);
        EM_ASM({ Module.linklightEnded(2); });
        return;
    } else {
        p.parsed = std::move(*script);
        p.script = std::make_unique<ScriptRunner>(e, [&e](const std::string& file) { return e.screenshot(file); });
        p.script->afterFrame = [&e] { e.render(); };
        // A dump is one console line: "dump FILE" and the objects as compact JSON.
        p.script->onDump = [](const std::string& file, const nlohmann::json& objects) {
            engine::log::write("dump " + file + " " + objects.dump());
        };
        p.script->start(p.parsed, o.script);
    }
    // One pass per browser frame (requestAnimationFrame), which the browser stops for a hidden tab.
    emscripten_set_main_loop(frame, 0, false);
}

}  // namespace app::web
