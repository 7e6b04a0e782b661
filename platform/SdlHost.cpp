#include "platform/SdlHost.h"

#include <SDL.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/NullPlatform.h"
#include "platform/SdlAudio.h"
#include "platform/SqlitePreferences.h"

namespace platform {

std::unique_ptr<SdlHost> SdlHost::open(const HostOptions& o) {
    if (o.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (o.headless ? 0 : SDL_INIT_AUDIO)) != 0) {
        engine::log::write(std::string("app: SDL cannot start: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlHost> host(new SdlHost());
    host->renderer_ = o.headless ? SdlRenderer::createOffscreen(o.size) : SdlRenderer::createWindow(o.size);
    if (!host->renderer_) {
        engine::log::write("app: no window could be opened; try --headless");
        return nullptr;
    }
    if (o.headless)
        host->audio_ = std::make_unique<engine::RecordingAudio>();
    else
        host->audio_ = std::make_unique<SdlAudio>();
    const std::string dataDir = o.dataDir.empty() ? defaultDataFolder() : o.dataDir;
    if (dataDir.empty()) {
        engine::log::write("app: no folder for saved progress; progress lasts until the game closes");
        host->prefs_ = std::make_unique<engine::MemoryPreferences>();
    } else {
        auto prefs = std::make_unique<SqlitePreferences>(dataDir);
        prefs->onCommitted = o.afterSave;
        host->prefs_ = std::move(prefs);
    }
    host->input_ = std::make_unique<SdlInput>(host->renderer_->window());
    return host;
}

SdlHost::~SdlHost() {
    input_.reset();
    prefs_.reset();
    audio_.reset();
    renderer_.reset();
    SDL_Quit();
}

std::string SdlHost::resourceFolder() const {
    char* base = SDL_GetBasePath();
    std::string folder = base ? std::string(base) + "resources" : "resources";
    SDL_free(base);
    return folder;
}

double SdlHost::seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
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
