#pragma once
// The renderer the game itself draws a window with (platform/SdlRenderer.cpp), so that a floor measured with a
// bare program is the floor of the game's own path: SDL's software renderer straight into the window's pixels
// where GL would rasterise on the processor (no /dev/dri, or Mesa's llvmpipe and its kin), GL elsewhere; a
// renderer named in SDL_RENDER_DRIVER as named.
#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace bare {

inline SDL_Renderer* softwareInto(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return r;
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

inline bool glOnProcessor(SDL_Renderer* gl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(gl, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(reinterpret_cast<const char*>(name), soft)) return true;
    return false;
}

inline SDL_Renderer* gameRenderer(SDL_Window* window) {
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    std::error_code error;
    if (!named && !std::filesystem::exists("/dev/dri", error) && !error) return softwareInto(window);
    SDL_Renderer* gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!gl) return softwareInto(window);
    if (named || !glOnProcessor(gl)) return gl;
    SDL_DestroyRenderer(gl);
    return softwareInto(window);
}

}  // namespace bare
