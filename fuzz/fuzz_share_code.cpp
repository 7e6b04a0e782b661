// Any bytes as a share code, the way --play and "Play a code" read one: refused with a reason (and a line for
// the player) or decoded to a figure whose code decodes to it again. Never a crash, a hang or a read outside
// memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/ShareCode.h"
#include "ui/TextField.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    // "Play a code" reads what its field keeps of the bytes; whatever it refuses, it has the player's line for.
    CodeFault fault = CodeFault::None;
    if (!levelLineOfCode(ui::printableText(text), &why, &fault) && *codeFaultText(fault).key == '\0') std::abort();
    const auto figure = decodeShareCode(text, &why);
    if (!figure) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (decodeShareCode(shareCode(*figure), &why) != figure) std::abort();
    (void)levelLineOfCode(text, &why);
    return 0;
}
