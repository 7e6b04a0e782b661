// The floor for the game's start-up: a bare SDL program that opens the same window with the same renderer
// (or, --headless, the same offscreen surface), presents one frame and says when, as the game does: "first
// frame after N ms".
// scripts/bench-startup runs both and prints the ratio.
#include <SDL.h>

#include "RendererPath.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const auto g_processStart = std::chrono::steady_clock::now();

double elapsedMs() {
    if (const char* launch = std::getenv("LINKLIGHT_LAUNCH_NS")) {
        const long long at = std::strtoll(launch, nullptr, 10);
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
        if (at > 0 && now >= at) return static_cast<double>(now - at) / 1e6;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}
}  // namespace

int main(int argc, char** argv) {
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        window = SDL_CreateWindow("Linklight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window ? bare::gameRenderer(window) : nullptr;
    }
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("first frame after %ld ms\n", static_cast<long>(elapsedMs() + 0.5));
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
