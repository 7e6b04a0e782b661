#include "platform/SdlHost.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "engine/NullPlatform.h"
#include "platform/FontLibrary.h"
#include "platform/LibraryLoading.h"
#include "platform/MixerLibrary.h"
#include "platform/SdlAudio.h"
#include "platform/SdlClipboard.h"
#include "platform/SqlitePreferences.h"

namespace platform {

namespace {

std::string findResources(const std::string& given) {
    if (!given.empty()) return given;
    char* basePath = SDL_GetBasePath();
    const std::filesystem::path base = basePath ? basePath : "";
    SDL_free(basePath);
    const std::filesystem::path candidates[] = {base / "resources", base / ".." / "share" / "linklight",
                                                LINKLIGHT_INSTALL_DATADIR};
    std::error_code ec;
    for (const auto& folder : candidates)
        if (std::filesystem::exists(folder / "datas" / "datas.txt", ec)) return folder.lexically_normal().string();
    engine::log::write("app: no resources beside the game (" + candidates[0].string() + ", " + candidates[1].string() +
                       ") nor in " + candidates[2].string() + "; name them with --resources DIR");
    return candidates[0].string();
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::open(const HostOptions& o) {
    // The game handles the stop signals itself (app/StopSignals); SDL's would turn them into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (o.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    else silenceSoundLibraries();
    // The font and sound libraries load while SDL starts its video and the window opens; headless runs are silent.
    auto fontsAhead = std::make_unique<LoadAhead>([] {
        std::string error;
        fontLibrary(&error);
    });
    auto mixerAhead = o.headless ? nullptr : std::make_unique<LoadAhead>([] {
        std::string error;
        mixerLibrary(&error);
    });
    // Sound is started by SdlAudio, which plays silently where it cannot start (a browser with no Web Audio):
    // its failure must not stop the game.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log::write(std::string("app: SDL cannot start: ") + SDL_GetError());
        return nullptr;
    }
    // Gamepads in a window; they come and go while the game runs. Without them the game plays on as ever. In
    // the browser they start once the page has seen one (platform/web/Gamepads.h).
#ifndef __EMSCRIPTEN__
    if (!o.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::log::write(std::string("app: no gamepads: ") + SDL_GetError());
#endif
    std::unique_ptr<SdlHost> host(new SdlHost());
    host->fontsAhead_ = std::move(fontsAhead);
    host->mixerAhead_ = std::move(mixerAhead);
    const PixelSize canvas = o.size.w > 0 ? o.size : PixelSize{720, 1280};
    host->renderer_ = o.headless ? SdlRenderer::createOffscreen(canvas) : SdlRenderer::createWindow(o.size, o.fullscreen);
    if (!host->renderer_) {
        engine::log::write("app: no window could be opened; try --headless");
        return nullptr;
    }
    if (!o.headless && o.least.w > 0 && o.least.h > 0) host->renderer_->keepAtLeast(o.least);
    host->device_.headless = o.headless;
    host->device_.page = o.pageAddress;
    // A script or a test copies into a clipboard of its own, never the player's.
    if (o.headless)
        host->clipboard_ = std::make_unique<engine::MemoryClipboard>();
    else
        host->clipboard_ = std::make_unique<SdlClipboard>();
    host->device_.announcer = o.announce;
    host->resources_ = findResources(o.resources);
    if (o.headless)
        host->audio_ = std::make_unique<engine::RecordingAudio>();
    else
        host->audio_ = std::make_unique<SdlAudio>();
    if (o.dataDir.empty()) {
        engine::log::write("app: no folder for saved progress; progress lasts until the game closes");
        host->prefs_ = std::make_unique<engine::MemoryPreferences>();
        host->progressNotice_ = noSaveFolderNotice();
    } else {
        auto store = std::make_unique<SqlitePreferences>(o.dataDir);
        store->onCommitted = o.afterSave;
        if (o.holdStartWrites) store->holdWrites();
        host->progressNotice_ = store->openingNotice();
        host->prefs_ = std::move(store);
    }
    host->input_ = std::make_unique<SdlInput>(host->renderer_->window());
    return host;
}

SdlHost::~SdlHost() {
    fontsAhead_.reset();
    mixerAhead_.reset();
    input_.reset();
    prefs_.reset();
    audio_.reset();
    renderer_.reset();
    SDL_Quit();
}

std::string SdlHost::fontFolder() { return LINKLIGHT_SYSTEM_FONT_DIR; }

double SdlHost::seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlHost::afterFirstFrame() {
    if (started_) return;
    started_ = true;
    renderer_->setIcon((std::filesystem::path(resources_) / "graphic" / "sprites" / "app_icon.png").string());
}

void SdlHost::startShown() {
    if (auto* store = dynamic_cast<SqlitePreferences*>(prefs_.get())) store->commitHeld();
}

void SdlHost::rest(double seconds) {
    if (seconds <= 0) return;
    // Rounded up: waking a little early would only spin until the deadline.
    const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    // Without a window SDL would poll for events every millisecond; a plain sleep does.
    if (renderer_->window()) SDL_WaitEventTimeout(nullptr, ms);
    else SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace platform
