#include "platform/web/Canvas.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

// platform/web/library.js: copies the areas to the page's canvas.
extern "C" void linklight_show_on_canvas(const void* pixels, int pitch, const SDL_Rect* areas, int count);

namespace platform::web {

namespace {

EM_BOOL resized(int, const EmscriptenUiEvent*, void* window) {
    // After the page's own listener has fitted the canvas (index.html): the pixels it asks for now.
    const int w = EM_ASM_INT({ return Module.linklightCanvasPixels ? Module.linklightCanvasPixels()[0] : 0; });
    const int h = EM_ASM_INT({ return Module.linklightCanvasPixels ? Module.linklightCanvasPixels()[1] : 0; });
    auto* shown = static_cast<SDL_Window*>(window);
    int nowW = 0, nowH = 0;
    SDL_GetWindowSize(shown, &nowW, &nowH);
    if (w > 0 && h > 0 && (w != nowW || h != nowH)) SDL_SetWindowSize(shown, w, h);
    return EM_FALSE;
}

}  // namespace

void showOnCanvas(const SDL_Surface& frame, const SDL_Rect* areas, std::size_t count) {
    const SDL_Rect whole{0, 0, frame.w, frame.h};
    if (count == 0) {
        areas = &whole;
        count = 1;
    }
    linklight_show_on_canvas(frame.pixels, frame.pitch, areas, static_cast<int>(count));
}

void followCanvasSize(SDL_Window* window) {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, resized);
}

}  // namespace platform::web
