// A script through the runner's parser: any bytes give commands or one error naming a line, never a
// crash, and every command it accepts stays inside the limits a line may ask for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const app::ParsedScript script = app::parseScript(text, "fuzz.txt");
    if (!script.ok() && !script.commands.empty()) std::abort();
    for (const app::ScriptCommand& c : script.commands) {
        if (c.frames < 0 || c.frames > app::kMaxWaitFrames) std::abort();
        if (!std::isfinite(c.seconds) || std::fabs(c.seconds) > app::kMaxClockSeconds) std::abort();
        for (const app::ScriptTarget& t : c.targets)
            if (!t.byName && (std::fabs(t.x) > app::kMaxCoordinate || std::fabs(t.y) > app::kMaxCoordinate)) std::abort();
    }
    return 0;
}
