#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace platform::web {

// The page's pre-js defines the copy (platform/web/pre.js): it knows whether one is running.
void keepSaves() {
    EM_ASM({ Module.linklightKeepSaves(); });
}

}  // namespace platform::web
