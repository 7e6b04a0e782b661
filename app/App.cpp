#include "app/App.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/Log.h"
#include "platform/SdlHost.h"
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserSession.h"
#include "platform/web/BrowserStorage.h"
#endif

namespace app {

namespace {

// The start: the start-up scene, then the asked-for scene once the start-up's surviving services exist.
void openScenes(engine::Engine& e, const Options& o, const GameHooks& hooks) {
    hooks.registerScenes(e);
    std::function<void()> prepare;
    if (o.level > 0 && hooks.setLevel) prepare = [set = hooks.setLevel, level = o.level] { set(level); };
    e.startAt(hooks.startScene, o.scene, std::move(prepare));
}

int runScript(engine::Engine& e, platform::SdlHost& host, const Options& o) {
    const ParsedScript script = readScript(o.script);
    if (!script.ok()) {
        engine::log::write(script.error);
        return 2;
    }
    ScriptRunner runner(e, [&](const std::string& file) { return e.screenshot(file); });
    if (!o.headless)
        runner.afterFrame = [&] {
            // The window stays responsive while a script plays; the player's own input is not mixed in.
            host.input().pump([](const engine::InputEvent&) {});
            e.render();
        };
    return runner.run(script, o.script);
}

int runInteractive(engine::Engine& e, platform::SdlHost& host, bool headless) {
    FrameLoop loop(e, host, headless);
    while (loop.pass()) host.sleep(loop.rest());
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

    int status = 1;
    platform::HostOptions hostOptions{o.headless, {o.width, o.height}, o.dataDir, {}};
#ifdef __EMSCRIPTEN__
    hostOptions.afterSave = platform::web::keepSaves;
#endif
    if (auto host = platform::SdlHost::open(hostOptions)) {
        engine::EngineSetup setup;
        setup.renderer = &host->renderer();
        setup.audio = &host->audio();
        setup.prefs = &host->prefs();
        setup.device = &host->device();
        setup.resourceRoot = host->resourceFolder();
        const platform::PixelSize drawn = host->renderer().outputSize();
        setup.screenWidth = drawn.w;
        setup.screenHeight = drawn.h;
        auto e = std::make_unique<engine::Engine>(setup);
        if (!o.lang.empty()) e->device().setLanguageOverride(o.lang);
        host->input().onResize = [&e = *e](platform::PixelSize s) { e.setScreenSize(s.w, s.h); };

        openScenes(*e, o, hooks);
#ifdef __EMSCRIPTEN__
        // The page's frames drive the game from here on; the session outlives this call.
        web::handOff(std::move(host), std::move(e), o);
        return 0;
#else
        status = o.script.empty() ? runInteractive(*e, *host, o.headless) : runScript(*e, *host, o);
#endif
    }
    engine::log::closeFile();
    return status;
}

}  // namespace app
