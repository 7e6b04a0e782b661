#include "platform/SdlHost.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <utility>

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
    // The saved progress opens meanwhile too (its file checked and read, a millisecond or two); declared first,
    // it outlives the thread, which is joined before the store is used or on any early return.
    std::unique_ptr<SqlitePreferences> opened;
    auto storeAhead = o.dataDir.empty() ? nullptr : std::make_unique<LoadAhead>([&opened, folder = o.dataDir] {
        opened = std::make_unique<SqlitePreferences>(folder);
    });
    // And in a window, the first screen's largest pictures decode: they would otherwise hold up its first frame.
    const std::string resources = findResources(o.resources);
    PicturesAhead pictures;
    if (!o.headless)
        for (const std::string& name : o.firstPictures) {
            std::filesystem::path file = std::filesystem::path(resources) / name;
            file += ".png";  // as engine::Resources names a sprite's file
            pictures.start(file.string());
        }
    // Sound is started by SdlAudio, which plays silently where it cannot start (a browser with no Web Audio):
    // its failure must not stop the game.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log::write(std::string("app: SDL cannot start: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlHost> host(new SdlHost());
    // Gamepads in a window, from the first screen on where the caller says when that is up (starting them
    // takes a millisecond or two, and they come and go while the game runs anyway). In the browser they start
    // once the page has seen one (platform/web/Gamepads.h).
#ifndef __EMSCRIPTEN__
    host->gamepadsLater_ = !o.headless && o.waitsForFirstScreen;
    if (!o.headless && !o.waitsForFirstScreen) startGamepads();
#endif
    host->fontsAhead_ = std::move(fontsAhead);
    host->mixerAhead_ = std::move(mixerAhead);
    const PixelSize canvas = o.size.w > 0 ? o.size : PixelSize{720, 1280};
    host->renderer_ = o.headless ? SdlRenderer::createOffscreen(canvas) : SdlRenderer::createWindow(o.size, o.fullscreen);
    if (!host->renderer_) {
        engine::log::write("app: no window could be opened; try --headless");
        return nullptr;
    }
    if (!o.headless && o.least.w > 0 && o.least.h > 0) host->renderer_->keepAtLeast(o.least);
    host->renderer_->takeOver(std::move(pictures));
    host->device_.headless = o.headless;
    host->device_.page = o.pageAddress;
    // A script or a test copies into a clipboard of its own, never the player's.
    if (o.headless)
        host->clipboard_ = std::make_unique<engine::MemoryClipboard>();
    else
        host->clipboard_ = std::make_unique<SdlClipboard>();
    host->device_.announcer = o.announce;
    host->resources_ = resources;
    if (o.headless)
        host->audio_ = std::make_unique<engine::RecordingAudio>();
    else
        host->audio_ = std::make_unique<SdlAudio>();
    if (o.dataDir.empty()) {
        engine::log::write("app: no folder for saved progress; progress lasts until the game closes");
        host->prefs_ = std::make_unique<engine::MemoryPreferences>();
        host->progressNotice_ = noSaveFolderNotice();
    } else {
        storeAhead.reset();
        // Where threads cannot be made (the browser) it opens here.
        auto store = opened ? std::move(opened) : std::make_unique<SqlitePreferences>(o.dataDir);
        store->onCommitted = o.afterSave;
        if (o.waitsForFirstScreen) store->holdWrites();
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

void SdlHost::startShown() {
    // Decoding the icon would hold up the first frames by a PNG decode; the window shows none until now.
    renderer_->setIcon((std::filesystem::path(resources_) / "graphic" / "sprites" / "app_icon.png").string());
    if (auto* store = dynamic_cast<SqlitePreferences*>(prefs_.get())) store->commitHeld();
    if (std::exchange(gamepadsLater_, false)) startGamepads();
}

void SdlHost::startGamepads() {
    // Without them the game plays on as ever.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) engine::log::write(std::string("app: no gamepads: ") + SDL_GetError());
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
