// A language file through the key = text reader: any bytes, never a crash, and every text it keeps is
// well-formed UTF-8 (what the renderer is handed).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "services/KeyValueText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::setQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : parseKeyValueText(text, "lang/fuzz"))
        if (!isValidUtf8(key) || !isValidUtf8(value)) std::abort();
    return 0;
}
