#pragma once
// What the machine can tell the game: the player's language, whether a network is there, the local clock;
// and opening a web page, and a line for a screen reader.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Platform.h"

namespace platform {

class SdlDevice : public engine::DeviceBackend {
public:
    // Without a window (a script, a test machine) an address to open is logged, never opened.
    bool headless = false;
    // The page the game runs in, in a browser (given by the page); empty on the desktop.
    std::string page;

    // From SDL's name of the system it was built for.
    engine::PlatformId platformId() const override;
    std::string preferredLanguage() const override;
    // True when a network interface other than loopback is up with an address; nothing is sent.
    bool networkReachable() const override;
    bool openUrl(const std::string& url) override;
    std::int64_t localClockSeconds() const override;
    std::string pageAddress() const override { return page; }
    // Passed to `announcer`, where the run has one (the browser's page).
    void announce(const std::string& text, const std::string& language) override {
        if (announcer) announcer(text, language);
    }
    std::function<void(const std::string& text, const std::string& language)> announcer;
};

// The lower-case language of a locale name ("fr_FR.UTF-8" -> "fr"); "" for "C", "POSIX" or nothing.
std::string languageOfLocale(std::string_view locale);

}  // namespace platform
