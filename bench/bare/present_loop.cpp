// The floor for the game's CPU share in a window: a bare SDL program that opens a window of the given size
// with the renderer SDL picks and clears and presents it 60 times a second until it is stopped.
// scripts/bench-idle prints its share beside the game's.
//   linklight_bare_present_loop WIDTH HEIGHT
#include <SDL.h>

#include <csignal>
#include <cstdlib>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void stop(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    const int w = argc > 2 ? std::atoi(argv[1]) : 461, h = argc > 2 ? std::atoi(argv[2]) : 819;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    std::signal(SIGTERM, stop);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    Uint64 next = SDL_GetTicks64();
    for (int frame = 0; !g_stop; ++frame) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) g_stop = 1;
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
