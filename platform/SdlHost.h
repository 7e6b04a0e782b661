#pragma once
// The machine side of one run of the game: SDL started, a window (or an offscreen surface), sound, the
// saved-progress store, the device and the input. SDL closes when the host goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "platform/SdlDevice.h"
#include "platform/SdlInput.h"
#include "platform/SdlRenderer.h"
#include "platform/SqlitePreferences.h"

namespace platform {

class LoadAhead;

struct HostOptions {
    bool headless = false;  // no window, no display, silent sound
    PixelSize size;         // 0x0: a window fitting the screen, a 720 x 1280 headless canvas
    bool fullscreen = false;
    PixelSize least;        // a window is kept at least this large where the screen has room; 0x0: no bound
    std::string dataDir;    // where prefs.db lives, worked out by the caller; empty: none, progress kept in memory
    std::string resources;  // the resource folder; empty: found (see resourceFolder)
    // Sprites the first screen shows (resource paths without ".png"), decoded in a window while SDL starts.
    std::vector<std::string> firstPictures;
    // Called after each saved write has reached prefs.db.
    std::function<void()> afterSave;
    // The caller says when the first screen is up (startShown): the writes made before it reach prefs.db only
    // then, together, and a window's gamepads start then. Otherwise (the page's frames) they start with the window.
    bool waitsForFirstScreen = false;
    // The page the game runs in, in a browser; empty on the desktop.
    std::string pageAddress;
    // Given what the game tells a screen reader (the device's announce); none: nobody is told.
    std::function<void(const std::string& text, const std::string& language)> announce;
};

class SdlHost {
public:
    // None, with a log line, when SDL cannot start or no window can be opened.
    static std::unique_ptr<SdlHost> open(const HostOptions& options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    engine::AudioBackend& audio() { return *audio_; }
    engine::PreferenceStore& prefs() { return *prefs_; }
    engine::DeviceBackend& device() { return device_; }
    // The system's clipboard in a window; a headless run's own, in memory.
    engine::ClipboardBackend& clipboard() { return *clipboard_; }
    SdlInput& input() { return *input_; }
    // The folder named in the options; else the first that holds the game's level file of: "resources"
    // beside the executable (a build), "../share/linklight" beside it (an unpacked install), the install
    // prefix's share/linklight.
    const std::string& resourceFolder() const { return resources_; }
    // What the player is to be told about their saved progress on the first screen (none: an empty key).
    const StoreNotice& progressNotice() const { return progressNotice_; }
    // The system's copies of the game's fonts, read where the resources hold none (an install ships none).
    static std::string fontFolder();
    // Seconds on a clock that never goes back.
    double seconds() const;
    // Waits up to `seconds`; in a window, the player's input or the window's events end the wait early.
    void rest(double seconds);
    // The first screen is up: what it need not wait for is done now, the window's icon set, the writes held
    // till now sent to prefs.db and the gamepads started (HostOptions::waitsForFirstScreen).
    void startShown();

private:
    SdlHost() = default;

    // The font library and a window's sound library, loading from the start.
    std::unique_ptr<LoadAhead> fontsAhead_, mixerAhead_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<engine::AudioBackend> audio_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    SdlDevice device_;
    std::unique_ptr<engine::ClipboardBackend> clipboard_;
    std::unique_ptr<SdlInput> input_;
    std::string resources_;
    StoreNotice progressNotice_;
    bool gamepadsLater_ = false;  // started by startShown
    static void startGamepads();
};

}  // namespace platform
