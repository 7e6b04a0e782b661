#pragma once
// The SDL2_ttf calls the game makes, reached through one table. On the desktop the library, and the ones it brings
// (FreeType, HarfBuzz and through it GLib), is loaded by the game itself rather than at the program's start, on
// a thread of its own while SDL starts (platform/LibraryLoading.h); in the browser the table holds the library
// linked into the game.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace platform {

struct FontLibrary {
    int (*init)();
    void (*quit)();
    TTF_Font* (*openFont)(const char* file, int size);
    void (*closeFont)(TTF_Font* font);
    void (*setWrappedAlign)(TTF_Font* font, int align);
    SDL_Surface* (*renderBlendedWrapped)(TTF_Font* font, const char* text, SDL_Color colour, Uint32 wrap);
};

// The library, loaded at the first call; none, with *error saying why, when it cannot be loaded (a later call
// gives the same answer).
const FontLibrary* fontLibrary(std::string* error);

}  // namespace platform
