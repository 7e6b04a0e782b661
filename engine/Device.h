#pragma once
// The device as the game sees it: language, network, URLs, and the local wall clock, which tests and
// scripts can move.
#include <cstdint>
#include <string>

#include "engine/Platform.h"

namespace engine {

class Device {
public:
    explicit Device(DeviceBackend* backend) : backend_(backend) {}
    // The language code to use: the override when set (--lang), else the device's, else "en".
    std::string language() const;
    void setLanguageOverride(std::string code) { languageOverride_ = std::move(code); }
    PlatformId platformId() const { return backend_ ? backend_->platformId() : PlatformId::Desktop; }
    bool networkReachable() const;
    bool openUrl(const std::string& url);
    std::int64_t localClockSeconds() const;
    std::string pageAddress() const { return backend_ ? backend_->pageAddress() : std::string(); }
    // Said to a screen reader, where the device has one, in the language given (a code: "fr").
    void announce(const std::string& text, const std::string& language) {
        if (backend_) backend_->announce(text, language);
    }
    void moveClock(double seconds) { clockOffset_ += seconds; }

private:
    DeviceBackend* backend_;
    std::string languageOverride_;
    double clockOffset_ = 0;
};

}  // namespace engine
