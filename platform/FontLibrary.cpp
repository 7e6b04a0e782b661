/*
 * Gives out the one table of SDL2_ttf calls, filled from linked functions in the browser and from
 * the shared library, on first use, elsewhere; success or failure is kept for later calls.
 */
#include "platform/FontLibrary.h"

#include "platform/LibraryLoading.h"

namespace platform {

#ifdef __EMSCRIPTEN__

const FontLibrary* fontLibrary(std::string*) {
    static const FontLibrary linked{TTF_Init, TTF_Quit, TTF_OpenFont, TTF_CloseFont, TTF_SetFontWrappedAlign,
                                    TTF_RenderUTF8_Blended_Wrapped};
    return &linked;
}

#else

const FontLibrary* fontLibrary(std::string* error) {
    const auto fill = [](void* library, FontLibrary& c, std::string* missing) {
        takeFunction(library, "TTF_Init", c.init, missing);
        takeFunction(library, "TTF_Quit", c.quit, missing);
        takeFunction(library, "TTF_OpenFont", c.openFont, missing);
        takeFunction(library, "TTF_CloseFont", c.closeFont, missing);
        takeFunction(library, "TTF_SetFontWrappedAlign", c.setWrappedAlign, missing);
        takeFunction(library, "TTF_RenderUTF8_Blended_Wrapped", c.renderBlendedWrapped, missing);
    };
    // A function-local static is initialised once even with several threads, so a call made during
    // the loading waits for it.
    static const auto loaded = loadLibrary<FontLibrary>("libSDL2_ttf-2.0.so.0", fill);
    return loaded.table(error);
}

#endif

}  // namespace platform
