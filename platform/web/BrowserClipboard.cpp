#include "platform/web/BrowserClipboard.h"

#include <emscripten.h>

namespace platform::web {

// The page's pre-js does the copying (platform/web/pre.js): it knows what the browser allows.
bool BrowserClipboard::setText(const std::string& text) {
    held_ = text;
    return EM_ASM_INT({ return Module.linklightCopy(UTF8ToString($0)) ? 1 : 0; }, text.c_str()) != 0;
}

std::string pageAddress() {
    const char* address = emscripten_run_script_string("window.location.origin + window.location.pathname");
    return address ? address : "";
}

}  // namespace platform::web
