// The reference for the game's start-up, memory and idle cost: a bare SDL
// program that opens a 1024 x 768 full-screen window with a renderer, shows
// one plain frame and then only waits for events, drawing again when the
// window is exposed; SIGTERM ends it with exit code 0. Its colour is given
// as RRGGBB (default 3366AA) so a watcher can tell when it is on the screen.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

void drawFrame(SDL_Renderer* renderer, unsigned long rgb)
{
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
        static_cast<Uint8>(rgb), 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

}

int main(int argc, char** argv)
{
    const unsigned long rgb = argc > 1 ? std::strtoul(argv[1], nullptr, 16) : 0x3366AA;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    // A software renderer presents as the game's does: through X11's own
    // framebuffer rather than OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
        SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1024, 768);
    drawFrame(renderer, rgb);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            drawFrame(renderer, rgb);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
