/*
 * Answers the game's questions through the device backend and, where there is none, with a plain
 * default: no network, no URL opened, "en", the system clock.
 */
#include "engine/Device.h"

#include <chrono>
#include <cmath>

namespace engine {

std::string Device::language() const {
    if (!languageOverride_.empty()) return languageOverride_;
    std::string code = backend_ ? backend_->preferredLanguage() : "";
    return code.empty() ? "en" : code;
}

bool Device::networkReachable() const { return backend_ && backend_->networkReachable(); }

bool Device::openUrl(const std::string& url) { return backend_ && backend_->openUrl(url); }

std::int64_t Device::localClockSeconds() const {
    const std::int64_t base = backend_ ? backend_->localClockSeconds()
                                       : std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch()).count();
    // floor rounds towards the past on both sides of zero: an offset of -0.5 moves the clock by
    // -1, where the cast alone would give 0.
    return base + static_cast<std::int64_t>(std::floor(clockOffset_));
}

}  // namespace engine
