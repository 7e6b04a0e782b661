/*
 * Runs the program from the command line to the exit code. runApp() parses the options, starts
 * SDL, builds the back ends and the engine over them, opens the first scenes and hands control to
 * a script or to the interactive loop. A headless run swaps in an offscreen renderer and recording
 * audio but takes the same path. The code is 0 for a normal end, help or version, 1 when SDL or
 * the window cannot start, and 2 for bad options or an unusable script; a script that runs gives
 * its own status.
 */
#include "platform/App.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Log.h"
#include "engine/NullPlatform.h"
#include "platform/Options.h"
#include "platform/ScriptRunner.h"
#include "platform/SdlAudio.h"
#include "platform/SdlDevice.h"
#include "platform/SdlInput.h"
#include "platform/SdlRenderer.h"
#include "platform/SqlitePreferences.h"

namespace platform {

namespace {

std::string resourceFolder() {
    // The built resources sit beside the executable.
    char* base = SDL_GetBasePath();
    // SDL's base path ends with a separator, so "/opt/game/" gives "/opt/game/resources"; when it
    // is null the folder is taken relative to the working directory.
    std::string folder = base ? std::string(base) + "resources" : "resources";
    SDL_free(base);
    return folder;
}

// Owns the back ends that EngineSetup only points to, so it has to outlive the engine.
struct Platform {
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<engine::AudioBackend> audio;
    std::unique_ptr<engine::PreferenceStore> prefs;
    SdlDevice device;
};

// The start: the start-up scene, then (once its surviving services run) the asked-for scene.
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
    // The start-up scene hands over to the screens after it, each asking for the next on its first frame; the
    // asked-for scene comes once that has settled, so none of those loads replaces it.
    std::string before;
    // Stops after a step that leaves the scene name unchanged, or after 60 steps. If two steps
    // each switch the scene, A to B to C, a third step stays in C and ends the loop.
    for (int i = 0; i < 60 && before != e.currentSceneName(); ++i) {
        before = e.currentSceneName();
        e.step(engine::Time::kFixedStep);
    }
    // Set a second time because the scenes stepped through above may have changed the level.
    if (o.level > 0 && hooks.setLevel) hooks.setLevel(o.level);
    e.loadScene(o.scene);
    e.flushSceneSwitch();
}

int runScript(engine::Engine& e, Platform& p, SdlInput& input, const Options& o) {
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
    ScriptRunner runner(e, [&](const std::string& file) {
        // Rendered here because a headless run has no afterFrame and so draws no frames as it
        // plays.
        e.render();
        return p.renderer->savePng(file);
    });
    if (!o.headless)
        runner.afterFrame = [&] {
            // The window stays responsive while a script plays; the player's own input is not mixed in.
            input.pump([](const engine::InputEvent&) {});
            e.render();
        };
    return runner.run(script, o.script);
}

int runInteractive(engine::Engine& e, SdlInput& input, bool headless) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!input.quitRequested()) {
        input.pump([&](const engine::InputEvent& ev) { e.post(ev); });
        // The step is ticks divided by ticks per second: 166,667 at 10,000,000 a second is about
        // 0.0167 s, while a 3 s stall gives 0.1.
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a debugger) counts as one slow frame, not a jump in time.
        const float dt = static_cast<float>(std::min(0.1, (now - last) / frequency));
        last = now;
        e.step(dt);
        // With nothing to draw, the 16 ms pause keeps the loop from taking a whole core.
        if (headless)
            SDL_Delay(16);
        else
            e.render();
    }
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
    // Opened before SDL starts, so that a failed start is written there too.
    if (!o.logFile.empty()) engine::log::toFile(o.logFile);

    // SDL picks its video driver during SDL_Init, so the hint has to be set first.
    if (o.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (o.headless ? 0 : SDL_INIT_AUDIO)) != 0) {
        engine::log::write(std::string("app: SDL cannot start: ") + SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        // The inner block ends the engine and the back ends before closeFile() and SDL_Quit()
        // below, so their destructors can still log and use SDL. Locals end in reverse order:
        // input first, then the engine, then p.
        Platform p;
        const PixelSize size{o.width, o.height};
        p.renderer = o.headless ? SdlRenderer::createOffscreen(size) : SdlRenderer::createWindow(size);
        if (!p.renderer) {
            engine::log::write("app: no window could be opened; try --headless");
            SDL_Quit();
            return 1;
        }
        if (o.headless)
            p.audio = std::make_unique<engine::RecordingAudio>();
        else
            p.audio = std::make_unique<SdlAudio>();
        const std::string dataDir = o.dataDir.empty() ? defaultDataFolder() : o.dataDir;
        if (dataDir.empty()) {
            engine::log::write("app: no folder for saved progress; progress lasts until the game closes");
            p.prefs = std::make_unique<engine::MemoryPreferences>();
        } else {
            p.prefs = std::make_unique<SqlitePreferences>(dataDir);
        }

        engine::EngineSetup setup;
        setup.renderer = p.renderer.get();
        setup.audio = p.audio.get();
        setup.prefs = p.prefs.get();
        setup.device = &p.device;
        setup.resourceRoot = resourceFolder();
        const PixelSize drawn = p.renderer->outputSize();
        setup.screenWidth = drawn.w;
        setup.screenHeight = drawn.h;
        engine::Engine e(setup);
        // Comes ahead of openScenes(), so the first scene already starts with the chosen language.
        if (!o.lang.empty()) e.device().setLanguageOverride(o.lang);
        p.renderer->onResize = [&e](PixelSize s) { e.setScreenSize(s.w, s.h); };
        SdlInput input(p.renderer->window());

        openScenes(e, o, hooks);
        status = o.script.empty() ? runInteractive(e, input, o.headless) : runScript(e, p, input, o);
    }
    engine::log::closeFile();
    SDL_Quit();
    return status;
}

}  // namespace platform
