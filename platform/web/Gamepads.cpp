/*
 * Checks a flag the page sets and brings up SDL's controllers the first time it is found set.
 */
#include "platform/web/Gamepads.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "engine/Log.h"

namespace platform::web {

void startPadsOnceSeen() {
    static bool started = false;
    if (started || !EM_ASM_INT({ return Module.linklightPadSeen ? 1 : 0; })) return;
    // Set before the attempt, so a failed start is not retried.
    started = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::log::write(std::string("app: no gamepads: ") + SDL_GetError());
}

}  // namespace platform::web
