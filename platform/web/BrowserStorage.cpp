#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace platform::web {

// The page's pre-js defines the copy (platform/web/pre.js): it knows whether one is running.
bool savesLast() {
    return EM_ASM_INT({ return Module.linklightSavesLast() ? 1 : 0; }) != 0;
}

void keepSaves() {
    EM_ASM({ Module.linklightKeepSaves(); });
}

}  // namespace platform::web
