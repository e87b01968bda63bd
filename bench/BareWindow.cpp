// The reference for the game's start-up, memory, idle and playing cost: a
// bare SDL program that opens a 1024 x 768 full-screen window with a
// renderer (letterboxed and scaled by SDL on a larger display) and either
//  - shows one plain frame and then only waits for events, drawing again
//    when the window is exposed; SIGTERM ends it with exit code 0. Its
//    colour is given as RRGGBB (default 3366AA) so a watcher can tell when
//    it is on the screen; or
//  - with --play SECONDS, redraws the whole scaled screen every frame for
//    that long: a clear and 20 covers of 115 x 115 pixels moving over it,
//    60 frames a second at most, then prints fps=... core_percent=...
//    drawing_ms=... present_ms=... (per frame) and ends with exit code 0.

#include <SDL.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int logicalWidth = 1024;
constexpr int logicalHeight = 768;
constexpr int coverCount = 20;
constexpr int coverSize = 115;
constexpr auto frameInterval = std::chrono::microseconds(16667);

using SteadyClock = std::chrono::steady_clock;

void drawFrame(SDL_Renderer* renderer, unsigned long rgb)
{
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
        static_cast<Uint8>(rgb), 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

int waitForEvents(SDL_Renderer* renderer, unsigned long rgb)
{
    drawFrame(renderer, rgb);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            drawFrame(renderer, rgb);
    }
    return 0;
}

// A cover: an opaque picture of its own colours.
SDL_Texture* makeCover(SDL_Renderer* renderer, int index)
{
    std::vector<Uint32> pixels(coverSize * coverSize);
    for (int y = 0; y < coverSize; ++y) {
        for (int x = 0; x < coverSize; ++x)
            pixels[static_cast<std::size_t>(y * coverSize + x)] = 0xFF000000u
                | static_cast<Uint32>((x * 2 + index * 37) & 0xFF) << 16 | static_cast<Uint32>((y * 2) & 0xFF) << 8
                | static_cast<Uint32>((index * 53) & 0xFF);
    }
    SDL_Texture* texture
        = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, coverSize, coverSize);
    if (texture)
        SDL_UpdateTexture(texture, nullptr, pixels.data(), coverSize * static_cast<int>(sizeof(Uint32)));
    return texture;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int play(SDL_Renderer* renderer, double seconds)
{
    std::vector<SDL_Texture*> covers;
    for (int index = 0; index < coverCount; ++index) {
        covers.push_back(makeCover(renderer, index));
        if (!covers.back()) {
            std::fprintf(stderr, "bare: %s\n", SDL_GetError());
            return 1;
        }
    }
    const double cpuBefore = processCpuSeconds();
    const auto started = SteadyClock::now();
    auto nextFrame = started;
    long frames = 0;
    double drawingMs = 0;
    double presentMs = 0;
    while (std::chrono::duration<double>(SteadyClock::now() - started).count() < seconds) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const auto drawingStarted = SteadyClock::now();
        SDL_SetRenderDrawColor(renderer, 0x33, 0x66, 0xAA, 0xFF);
        SDL_RenderClear(renderer);
        for (int index = 0; index < coverCount; ++index) {
            const double phase = static_cast<double>(frames) / 60 + index * 0.7;
            const SDL_Rect place{static_cast<int>(450 + 400 * std::sin(phase)),
                static_cast<int>(320 + 280 * std::cos(phase * 1.3)), coverSize, coverSize};
            SDL_RenderCopy(renderer, covers[static_cast<std::size_t>(index)], nullptr, &place);
        }
        SDL_RenderFlush(renderer);
        const auto presentStarted = SteadyClock::now();
        SDL_RenderPresent(renderer);
        const auto presented = SteadyClock::now();
        drawingMs += std::chrono::duration<double, std::milli>(presentStarted - drawingStarted).count();
        presentMs += std::chrono::duration<double, std::milli>(presented - presentStarted).count();
        ++frames;
        // The display's rate, whether or not the present waited for it.
        nextFrame += std::chrono::duration_cast<SteadyClock::duration>(frameInterval);
        if (nextFrame > SteadyClock::now())
            std::this_thread::sleep_until(nextFrame);
        else
            nextFrame = SteadyClock::now();
    }
    const double elapsed = std::chrono::duration<double>(SteadyClock::now() - started).count();
    std::printf("fps=%.1f core_percent=%.1f drawing_ms=%.2f present_ms=%.2f\n", static_cast<double>(frames) / elapsed,
        (processCpuSeconds() - cpuBefore) / elapsed * 100, drawingMs / static_cast<double>(frames),
        presentMs / static_cast<double>(frames));
    for (SDL_Texture* cover : covers)
        SDL_DestroyTexture(cover);
    return 0;
}

}

int main(int argc, char** argv)
{
    const bool playing = argc > 2 && std::strcmp(argv[1], "--play") == 0;
    const double seconds = playing ? std::atof(argv[2]) : 0;
    if (playing && !(seconds > 0)) {
        std::fprintf(stderr, "usage: %s [RRGGBB | --play SECONDS]\n", argv[0]);
        return 2;
    }
    const unsigned long rgb = !playing && argc > 1 ? std::strtoul(argv[1], nullptr, 16) : 0x3366AA;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    // A software renderer presents as the game's does: through X11's own
    // framebuffer rather than OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The scaled picture is smoothed, as the game's is.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, logicalWidth,
        logicalHeight, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    const int status = playing ? play(renderer, seconds) : waitForEvents(renderer, rgb);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
