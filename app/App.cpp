#include "app/App.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/FramePacer.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/StopSignals.h"
#include "engine/Log.h"
#include "platform/SdlHost.h"
#include "platform/SqlitePreferences.h"
#include "platform/SqliteScores.h"
#include "services/HouseAds.h"
#include "services/LocalLeaderboard.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// The start: the start-up scene, then the asked-for scene once the start-up's surviving services exist.
void openScenes(engine::Engine& e, const Options& o, const GameHooks& hooks) {
    hooks.registerScenes(e);
    std::function<void()> prepare;
    if (o.level > 0 && hooks.setLevel) prepare = [set = hooks.setLevel, level = o.level] { set(level); };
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
    std::ifstream in(path, std::ios::binary);
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad() || (!in && !in.eof())) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The folders and files named on the command line, checked before anything opens: a clear error beats a
// silent fallback.
std::string checkPaths(const Options& o) {
    std::string error;
    if (!o.script.empty()) readScript(o.script, &error);
    if (!error.empty()) return "script: " + error;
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

// The log of this run, linklight.log in the data folder; the one before it is kept as linklight.log.1.
void openRunLog(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path log = folder / "linklight.log";
    if (fs::exists(log, ec)) fs::rename(log, folder / "linklight.log.1", ec);
    if (!engine::log::toFile(log.string())) engine::log::write("app: cannot write the log " + log.string());
}

int runScript(engine::Engine& e, platform::SdlHost& host, const Options& o) {
    std::string error;
    const std::optional<std::string> text = readScript(o.script, &error);
    if (!text) {
        engine::log::write("script: " + error);
        return 2;
    }
    const ParsedScript script = parseScript(*text, o.script);
    if (!script.ok()) {
        engine::log::write(script.error);
        return 2;
    }
    StopSignals signals;
    ScriptRunner runner(e, [&](const std::string& file) { return e.screenshot(file); });
    runner.stopSignal = &StopSignals::received;
    if (!o.headless)
        runner.afterFrame = [&] {
            // The window stays responsive while a script plays; the player's own input is not mixed in.
            host.input().pump([](const engine::InputEvent&) {});
            e.render();
        };
    return runner.run(script, o.script);
}

// Steps at 60 a second on the wall clock and rests in between: the frame is drawn only when it changed (or
// the window was uncovered), and the wait for the next step wakes early for the player's input.
int runInteractive(engine::Engine& e, platform::SdlHost& host, bool headless) {
    platform::SdlInput& input = host.input();
    const double start = host.seconds();
    FramePacer pacer(start);
    bool redraw = true;
    long stepped = 0, drawn = 0;
    while (!input.quitRequested()) {
        input.pump([&](const engine::InputEvent& ev) { e.post(ev); });
        redraw = input.takeExposed() || redraw;
        const int steps = pacer.due(host.seconds());
        for (int i = 0; i < steps; ++i) e.step(engine::Time::kFixedStep);
        stepped += steps;
        if (steps > 0 && !headless) {
            drawn += e.render(redraw) ? 1 : 0;
            redraw = false;
        }
        host.rest(pacer.untilNext(host.seconds()));
    }
    // How hard the loop worked, for anyone measuring it.
    char line[128];
    std::snprintf(line, sizeof line, "app: %ld frame steps and %ld frames drawn in %.1f s", stepped, drawn,
                  host.seconds() - start);
    engine::log::write(line);
    return 0;
}

}  // namespace

int runApp(int argc, const char* const* argv, const GameHooks& hooks) {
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
    if (const std::string error = checkPaths(o); !error.empty()) {
        engine::log::write(error);
        engine::log::closeFile();
        return 2;
    }
    const std::string dataDir = o.dataDir.empty() ? platform::defaultDataFolder() : o.dataDir;
    if (o.logFile.empty() && !dataDir.empty()) openRunLog(dataDir);

    int status = 1;
    platform::HostOptions hostOptions;
    hostOptions.headless = o.headless;
    hostOptions.size = {o.width, o.height};
    hostOptions.fullscreen = o.fullscreen;
    hostOptions.dataDir = dataDir;
    hostOptions.resources = o.resources;
    if (auto host = platform::SdlHost::open(hostOptions)) {
        engine::EngineSetup setup;
        setup.renderer = &host->renderer();
        setup.audio = &host->audio();
        setup.prefs = &host->prefs();
        setup.device = &host->device();
        services::HouseAds ads;
        setup.ads = &ads;
        // The scores go in the saved-progress file when there is one.
        engine::MemoryScoreBook memoryScores;
        std::unique_ptr<platform::SqliteScores> fileScores;
        if (auto* file = dynamic_cast<platform::SqlitePreferences*>(&host->prefs()))
            fileScores = std::make_unique<platform::SqliteScores>(*file);
        services::LocalLeaderboard leaderboard(fileScores ? static_cast<engine::ScoreBook&>(*fileScores) : memoryScores);
        setup.social = &leaderboard;
        setup.resourceRoot = host->resourceFolder();
        const platform::PixelSize drawn = host->renderer().outputSize();
        setup.screenWidth = drawn.w;
        setup.screenHeight = drawn.h;
        engine::Engine e(setup);
        if (!o.lang.empty()) e.device().setLanguageOverride(o.lang);
        host->input().onResize = [&e](platform::PixelSize s) { e.setScreenSize(s.w, s.h); };

        openScenes(e, o, hooks);
        if (!host->progressKept()) e.notify("Progress is not saved on this computer: no folder for it can be written");
        status = o.script.empty() ? runInteractive(e, *host, o.headless) : runScript(e, *host, o);
    }
    engine::log::closeFile();
    return status;
}

}  // namespace app
