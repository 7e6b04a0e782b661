/*
 * Keeps the hint refill's time in whole seconds: now() gives the current value, start() reads a
 * stored one, secondsLeft() compares the two and clock() writes the result as text.
 */
#include "panels/TipClock.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Log.h"

namespace tipclock {

namespace {
// 0001-01-01 00:00:00 to 1970-01-01 00:00:00 in the proleptic Gregorian calendar: 719162 days.
constexpr std::int64_t kEpochFromYearOne = 719162LL * 86400;
constexpr std::int64_t kFiftyDays = 50LL * 86400;
}  // namespace

std::int64_t now(const engine::Device& device) { return device.localClockSeconds() + kEpochFromYearOne - kFiftyDays; }

std::optional<std::int64_t> start(const std::string& stored) {
    std::int64_t value = 0;
    // from_chars would accept a minus sign, so digits are checked separately; a number too large
    // for 64 bits fails through ec.
    const bool digitsOnly = !stored.empty() && std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (digitsOnly && ec == std::errc() && end == stored.data() + stored.size()) {
        if (value == 0) return std::nullopt;
        return value;
    }
    // Remembers the last bad value, so repeated reads of it log one line.
    static std::optional<std::string> lastReported;
    if (stored != lastReported) {
        lastReported = stored;
        engine::log::write("tipStart: stored value " + engine::log::quoted(stored) + " is not a time; no hint refill counted as running");
    }
    return std::nullopt;
}

int secondsLeft(std::int64_t startValue, std::int64_t nowValue) {
    // Wide enough for any two stored values, however damaged.
    const __int128 left = static_cast<__int128>(startValue) - nowValue + kRefillSeconds;
    return static_cast<int>(std::clamp<__int128>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string clock(int seconds) {
    // Time already over shows as 0:00. 65 gives 1:05, and minutes run on past an hour: 3600 gives
    // 60:00.
    seconds = std::max(seconds, 0);
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace tipclock
