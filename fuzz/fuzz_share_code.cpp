// Any bytes as a share code, the way --play and "Play a code" read one: refused with a reason or decoded to a
// figure whose code decodes to it again. Never a crash, a hang or a read outside memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/ShareCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto figure = decodeShareCode(text, &why);
    if (!figure) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (decodeShareCode(shareCode(*figure), &why) != figure) std::abort();
    (void)levelLineOfCode(text, &why);
    return 0;
}
