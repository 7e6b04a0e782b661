#include "app/App.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/FramePacer.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/Log.h"
#include "platform/SdlHost.h"

namespace app {

namespace {

// The start: the start-up scene, then (after one frame, so its surviving services exist) the asked-for scene.
void openScenes(engine::Engine& e, const Options& o, const GameHooks& hooks) {
    hooks.registerScenes(e);
    if (o.level > 0 && hooks.setLevel) hooks.setLevel(o.level);
    e.loadScene(hooks.startScene);
    e.flushSceneSwitch();
    if (o.scene.empty() || o.scene == hooks.startScene) return;
    if (!e.hasScene(o.scene)) {
        engine::log::write("app: no scene named \"" + o.scene + "\"; starting in \"" + hooks.startScene + "\"");
        return;
    }
    e.step(engine::Time::kFixedStep);
    if (o.level > 0 && hooks.setLevel) hooks.setLevel(o.level);
    e.loadScene(o.scene);
    e.flushSceneSwitch();
}

int runScript(engine::Engine& e, platform::SdlHost& host, const Options& o) {
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
        engine::log::write("script: cannot read " + o.script);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const ParsedScript script = parseScript(text.str(), o.script);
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

    int status = 1;
    if (auto host = platform::SdlHost::open({o.headless, {o.width, o.height}, o.dataDir})) {
        engine::EngineSetup setup;
        setup.renderer = &host->renderer();
        setup.audio = &host->audio();
        setup.prefs = &host->prefs();
        setup.device = &host->device();
        setup.resourceRoot = host->resourceFolder();
        const platform::PixelSize drawn = host->renderer().outputSize();
        setup.screenWidth = drawn.w;
        setup.screenHeight = drawn.h;
        engine::Engine e(setup);
        if (!o.lang.empty()) e.device().setLanguageOverride(o.lang);
        host->input().onResize = [&e](platform::PixelSize s) { e.setScreenSize(s.w, s.h); };

        openScenes(e, o, hooks);
        status = o.script.empty() ? runInteractive(e, *host, o.headless) : runScript(e, *host, o);
    }
    engine::log::closeFile();
    return status;
}

}  // namespace app
