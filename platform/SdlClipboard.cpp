/*
 * Copies text to and from SDL's clipboard, where a failed copy is logged and an empty clipboard
 * reads as "".
 */
#include "platform/SdlClipboard.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform {

bool SdlClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    engine::log::write(std::string("clipboard: cannot copy (") + SDL_GetError() + ")");
    return false;
}

std::string SdlClipboard::text() const {
    if (!SDL_HasClipboardText()) return {};
    char* held = SDL_GetClipboardText();
    // Copied before SDL's buffer is freed; null becomes "".
    std::string text = held ? held : "";
    SDL_free(held);
    return text;
}

}  // namespace platform
