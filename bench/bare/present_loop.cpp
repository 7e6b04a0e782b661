// The floor for the game's CPU share in a window: a bare SDL program that opens a window of the given size
// with the renderer the game draws with and clears and presents it 60 times a second until it is stopped.
// scripts/bench-idle prints its share beside the game's: beside a drag, which draws as many frames, and beside
// a still screen, against the same program waiting for events (--wait), which draws none.
//   linklight_bare_present_loop WIDTH HEIGHT [--wait]
#include <SDL.h>

#include "RendererPath.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void stop(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    const int w = argc > 2 ? std::atoi(argv[1]) : 461, h = argc > 2 ? std::atoi(argv[2]) : 819;
    const bool waits = argc > 3 && std::strcmp(argv[3], "--wait") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    std::signal(SIGTERM, stop);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? bare::gameRenderer(window) : nullptr;
    if (!renderer) return 1;
    Uint64 next = SDL_GetTicks64();
    for (int frame = 0; !g_stop; ++frame) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) g_stop = 1;
        if (waits && frame > 0) {
            // A still screen's floor: nothing drawn until an event comes (checking for a stop now and then).
            SDL_WaitEventTimeout(nullptr, 1000);
            continue;
        }
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(frame), 40, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        next += 16;
        const Uint64 now = SDL_GetTicks64();
        if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
