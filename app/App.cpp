#include "app/App.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/ReadableWindow.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "app/StopSignals.h"
#include "engine/Log.h"
#include "platform/SdlHost.h"
#include "platform/SqlitePreferences.h"
#include "platform/SqliteScores.h"
#include "platform/VirtualPad.h"
#include "house/HouseAds.h"
#include "house/LocalLeaderboard.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserSession.h"
#include "platform/web/BrowserClipboard.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/ScreenReader.h"
#endif

namespace fs = std::filesystem;

namespace app {

namespace {

// The start-up's length, from the process start to the first frame of the menu (or of the screen asked
// for): scripts/bench-startup reads it. The process start is the launcher's LINKLIGHT_LAUNCH_NS (wall-clock
// nanoseconds) when given, else the moment this file's statics were made, just before main.
const auto g_processStart = std::chrono::steady_clock::now();

// Its end lets the host do what the first screen need not wait for (`shown`): then, or a second of frames in
// wherever the run goes.
class FirstFrame {
public:
    FirstFrame(std::string scene, std::function<void()> shown) : scene_(std::move(scene)), shown_(std::move(shown)) {}
    // After every frame shown (or stepped, headless).
    void frameDone(const engine::Engine& e) {
        if (done_) return;
        const bool first = e.currentSceneName() == scene_;
        if (first) engine::log::write("first frame after " + std::to_string(static_cast<long>(elapsedMs() + 0.5)) + " ms");
        if (first || ++frames_ >= kLatestFrames) {
            done_ = true;
            shown_();
        }
    }

private:
    static double elapsedMs() {
        if (const char* launch = std::getenv("LINKLIGHT_LAUNCH_NS")) {
            char* end = nullptr;
            const long long at = std::strtoll(launch, &end, 10);
            const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
            if (end && *end == '\0' && at > 0 && now >= at) return static_cast<double>(now - at) / 1e6;
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
    }
    static constexpr int kLatestFrames = 60;
    std::string scene_;
    std::function<void()> shown_;
    int frames_ = 0;
    bool done_ = false;
};

// The start: the start-up scene, then the asked-for scene once the start-up's surviving services exist.
void openScenes(engine::Engine& e, const Options& o, const GameHooks& hooks) {
    hooks.registerScenes(e);
    std::function<void()> prepare;
    if (o.level > 0 && hooks.setLevel) prepare = [set = hooks.setLevel, level = o.level] { set(level); };
    if (o.linkFault != CodeFault::None && hooks.setLinkFault)
        prepare = [set = hooks.setLinkFault, fault = o.linkFault] { set(fault); };
    if (!o.figureLine.empty() && hooks.setFigure) {
        prepare = [set = hooks.setFigure, line = o.figureLine, date = o.dailyDate] { set(line, date); };
        e.startAt(hooks.startScene, o.scene.empty() ? hooks.playScene : o.scene, std::move(prepare));
        return;
    }
    e.startAt(hooks.startScene, o.scene, std::move(prepare));
}

// The script's text, read only when it is a regular file no larger than a script may be.
std::optional<std::string> readScript(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) *error = "cannot read " + path + (ec ? " (" + ec.message() + ")" : "");
    else if (fs::is_directory(status)) *error = path + " is a folder, not a script";
    else if (!fs::is_regular_file(status)) *error = path + " is not a regular file";
    else if (fs::file_size(path, ec) > kMaxScriptBytes) *error = path + " is larger than a script may be (" + std::to_string(kMaxScriptBytes) + " bytes)";
    if (!error->empty()) return std::nullopt;
    // Read a block at a time up to one byte past the limit (a file that grew since it was looked at is read no
    // further): a script is a few lines, and room for the largest one would be a megabyte to clear.
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char block[16 * 1024];
    while (text.size() <= kMaxScriptBytes) {
        in.read(block, sizeof block);
        text.append(block, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad() || (!in && !in.eof())) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    if (text.size() > kMaxScriptBytes + 1) text.resize(kMaxScriptBytes + 1);
    return text;
}

// The folders and files named on the command line, checked before anything opens: a clear error beats a
// silent fallback. The script's text is read here once and kept in *script.
std::string checkPaths(const Options& o, std::string* script) {
    std::string error;
    if (!o.script.empty()) {
        std::optional<std::string> text = readScript(o.script, &error);
        if (!text) return "script: " + error;
        *script = std::move(*text);
    }
    std::error_code ec;
    if (!o.dataDir.empty()) {
        const auto status = fs::status(o.dataDir, ec);
        if (fs::exists(status) && !fs::is_directory(status)) return "data folder: " + o.dataDir + " is not a folder";
        if (fs::exists(status) && ::access(o.dataDir.c_str(), R_OK | W_OK | X_OK) != 0)
            return "data folder: " + o.dataDir + " cannot be read and written";
    }
    if (!o.resources.empty() && !fs::exists(fs::path(o.resources) / "datas" / "datas.txt", ec))
        return "resources: " + o.resources + " holds no game resources (no datas/datas.txt)";
    return {};
}

// `status`, unless a stop signal came: then 128 + the signal, with a log line saying so.
int stopStatus(int status) {
    const int signal = StopSignals::received();
    if (signal == 0 || status > 128) return status;
    engine::log::write("app: stopped by signal " + std::to_string(signal));
    return 128 + signal;
}

#ifndef __EMSCRIPTEN__
// The log of this run, linklight.log in the data folder; the one before it is kept as linklight.log.1.
void openRunLog(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path log = folder / "linklight.log";
    if (fs::exists(log, ec)) fs::rename(log, folder / "linklight.log.1", ec);
    if (!engine::log::toFile(log.string())) engine::log::write("app: cannot write the log " + log.string());
}

// The desktop's own loops; the browser build runs its frames from the page (app/web).
int runScript(engine::Engine& e, platform::SdlHost& host, const Options& o, const std::string& text, const std::string& dataDir,
              FirstFrame& first) {
    const ParsedScript script = parseScript(text, o.script);
    if (!script.ok()) {
        engine::log::write(script.error);
        return 2;
    }
    ScriptRunner runner(e, [&](const std::string& file) { return e.screenshot(file); });
    runner.stopSignal = &StopSignals::received;
    if (!dataDir.empty()) runner.keepOff = platform::storeFilesIn(dataDir);
    // The script's gamepad: SDL's virtual joystick, plugged in at its first button.
    platform::VirtualPad pad;
    runner.padButton = [&](int button, bool down) {
        return pad.set(static_cast<SDL_GameControllerButton>(button), down, host.input(), [&e](const engine::InputEvent& ev) { e.post(ev); });
    };
    runner.afterFrame = [&] {
        if (!o.headless) {
            // The window stays responsive while a script plays; the player's own input is not mixed in.
            host.input().pump([](const engine::InputEvent&) {});
            e.render();
        }
        first.frameDone(e);
    };
    return runner.run(script, o.script);
}

// Steps at 60 a second on the wall clock and rests in between: the frame is drawn only when it changed (or
// the window was uncovered), and the wait for the next step wakes early for the player's input.
int runInteractive(engine::Engine& e, platform::SdlHost& host, bool headless, FirstFrame& first) {
    FrameLoop loop(e, host, headless);
    while (loop.pass()) {
        first.frameDone(e);
        host.rest(loop.untilNext());
    }
    loop.report();
    return stopStatus(0);
}

#endif

}  // namespace

int runApp(int argc, const char* const* argv, const GameHooks& hooks) {
    // From the first instant: a stop signal is recorded, and ends the run at the next place that looks.
    StopSignals signals;
    std::string error;
    const auto parsed = parseOptions(argc, argv, &error);
    if (!parsed) {
        std::fprintf(stderr, "linklight: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (o.version) {
        std::printf("linklight %s\n", hooks.version.c_str());
        return 0;
    }
    if (!o.logFile.empty()) engine::log::toFile(o.logFile);
    std::string scriptText;
    if (const std::string error = checkPaths(o, &scriptText); !error.empty()) {
        engine::log::write(error);
        engine::log::closeFile();
        return 2;
    }
    // The one place the data folder is worked out: the host keeps the progress there and the log goes beside it.
    const std::string dataDir = o.dataDir.empty() ? platform::defaultDataFolder() : o.dataDir;
#ifndef __EMSCRIPTEN__
    if (o.logFile.empty() && !dataDir.empty()) openRunLog(dataDir);
#endif

    if (StopSignals::received()) {
        const int status = stopStatus(0);
        engine::log::closeFile();
        return status;
    }

    int status = 1;
    platform::HostOptions hostOptions;
    hostOptions.headless = o.headless;
    hostOptions.size = {o.width, o.height};
    hostOptions.fullscreen = o.fullscreen;
    hostOptions.least = readable::leastWindow();
    hostOptions.dataDir = dataDir;
    hostOptions.resources = o.resources;
    hostOptions.firstPictures = hooks.firstPictures;
#ifdef __EMSCRIPTEN__
    hostOptions.afterSave = platform::web::keepSaves;
    hostOptions.pageAddress = platform::web::pageAddress();
    hostOptions.announce = platform::web::announce;
#else
    // The start-up's writes and the gamepads wait for the first screen (FirstFrame); the page's frames run
    // without that signal.
    hostOptions.waitsForFirstScreen = true;
#endif
    auto run = std::make_unique<Session>();
    if ((run->host = platform::SdlHost::open(hostOptions))) {
        platform::SdlHost& host = *run->host;
        engine::EngineSetup setup;
        setup.renderer = &host.renderer();
        setup.audio = &host.audio();
        setup.prefs = &host.prefs();
        setup.device = &host.device();
        setup.ads = &run->ads;
        setup.clipboard = &host.clipboard();
#ifdef __EMSCRIPTEN__
        run->pageClipboard = std::make_unique<platform::web::BrowserClipboard>();
        setup.clipboard = run->pageClipboard.get();
#endif
        // The scores and the player's figures go in the saved-progress file when there is one.
        if (auto* file = dynamic_cast<platform::SqlitePreferences*>(&host.prefs())) {
            run->fileScores = std::make_unique<platform::SqliteScores>(*file);
            run->fileFigures = std::make_unique<platform::SqliteFigures>(*file);
        }
        setup.figures = run->fileFigures.get();
        run->leaderboard = std::make_unique<house::LocalLeaderboard>(
            run->fileScores ? static_cast<engine::ScoreBook&>(*run->fileScores) : run->memoryScores);
        setup.social = run->leaderboard.get();
        setup.resourceRoot = host.resourceFolder();
        setup.fontFolder = platform::SdlHost::fontFolder();
        const platform::PixelSize drawn = host.renderer().outputSize();
        setup.screenWidth = drawn.w;
        setup.screenHeight = drawn.h;
        run->engine = std::make_unique<engine::Engine>(setup);
        engine::Engine& e = *run->engine;
        if (!o.lang.empty()) e.device().setLanguageOverride(o.lang);
        // A window smaller than every text can be read in (a screen with no room for more) is said once.
        const auto sayIfSmall = [&e, said = std::make_shared<bool>(false), headless = o.headless](platform::PixelSize s) {
            if (headless || *said || readable::fits(s)) return;
            *said = true;
            e.notify("windowSmall", "The window is too small to read every text: make it larger");
        };
        host.input().onResize = [&e, sayIfSmall](platform::PixelSize s) {
            e.setScreenSize(s.w, s.h);
            sayIfSmall(s);
        };

        openScenes(e, o, hooks);
        if (const platform::StoreNotice& told = host.progressNotice(); !told.key.empty()) e.notify(told.key, told.english, told.fill);
#ifdef __EMSCRIPTEN__
        else if (!platform::web::savesLast())
            e.notify("noBrowserStorage", "Progress is not kept: this browser gives the game no storage");
#endif
        sayIfSmall(drawn);
#ifdef __EMSCRIPTEN__
        // The page's frames drive the game from here on; the session outlives this call.
        std::optional<ParsedScript> script;
        if (!o.script.empty()) script = parseScript(scriptText, o.script);
        web::handOff(std::move(run), o, std::move(script));
        return 0;
#else
        FirstFrame first(o.scene.empty() ? hooks.menuScene : o.scene, [&host] { host.startShown(); });
        status = o.script.empty() ? runInteractive(e, host, o.headless, first) : runScript(e, host, o, scriptText, dataDir, first);
#endif
    }
    // A signal while SDL started, or while the run closed, still gives its status.
    status = stopStatus(status);
    engine::log::closeFile();
    return status;
}

}  // namespace app
