#include "platform/web/ScreenReader.h"

#include <emscripten.h>

namespace platform::web {

// The page's pre-js defines the announcement (platform/web/pre.js).
void announce(const std::string& text, const std::string& language) {
    EM_ASM({ Module.linklightAnnounce(UTF8ToString($0), UTF8ToString($1)); }, text.c_str(), language.c_str());
}

}  // namespace platform::web
