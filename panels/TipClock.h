#pragma once
// The hint refill wait's clock. "tipStart" holds "0" (no wait running) or the whole seconds of the local
// clock counted from 0001-01-01 00:00:00, less 50 days (4,320,000 s): 2024-01-01 00:00:00 is 63835344000.
// Only differences of two such values matter.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Device.h"

namespace tipclock {

inline constexpr int kRefillSeconds = 300;

// The current value in the "tipStart" format.
std::int64_t now(const engine::Device& device);

// The start of the running wait: none for "0", and none for a text that is not a plain decimal count
// (a damaged store), which is logged once per damaged value.
std::optional<std::int64_t> start(const std::string& stored);

// Seconds left of a wait that started at `startValue` (0 when none runs), saturated to 32 bits so a
// damaged or far-off value cannot wrap round into a long wait.
int secondsLeft(std::int64_t startValue, std::int64_t nowValue);

// The wait as the panel shows it, a clock the same in every language: 300 is "5:00", 59 "0:59"; 0 and less "0:00".
std::string clock(int seconds);

}  // namespace tipclock
