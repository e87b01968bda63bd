#include "platform/VideoSystem.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

void setHints()
{
    // Closing the last window is a window message like any other; the game
    // decides whether it ends the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
}

// The software renderer draws into the window's surface. By default SDL
// shows that surface through a texture of an accelerated renderer, which
// under X11 without a GPU means OpenGL in software: about ten times slower
// than X11's own framebuffer (shared memory with the X server), which every
// X11 display has. Only X11 is known to gain; elsewhere SDL chooses as ever.
// The hint is read when the first window surface is made; an
// SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
void preferOwnFramebuffer()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool start(Uint32 subsystem)
{
    if (SDL_WasInit(subsystem) == subsystem)
        return true;
    setHints();
    if (SDL_InitSubSystem(subsystem) != 0)
        return false;
    if (subsystem & SDL_INIT_VIDEO)
        preferOwnFramebuffer();
    return true;
}

bool isHeadlessDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

constexpr const char* noDisplayText =
    "No display to show the game on: no desktop was found (DISPLAY and WAYLAND_DISPLAY are not set, or the "
    "display cannot be opened). Start the game from a desktop session, or set SDL_VIDEODRIVER to choose a video "
    "driver on purpose.";

}

bool VideoSystem::startEvents()
{
    return start(SDL_INIT_EVENTS);
}

bool VideoSystem::startVideo()
{
    return start(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::optional<std::uint32_t> VideoSystem::desktopFormat()
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return std::nullopt;
    return mode.format;
}

bool VideoSystem::hasDisplay()
{
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (isHeadlessDriver(driver))
        return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool VideoSystem::canShowWindows(std::string& reason)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked)
        return true;
    if (!startVideo()) {
        reason = std::string(noDisplayText) + " (" + lastError() + ")";
        return false;
    }
    if (!isHeadlessDriver(SDL_GetCurrentVideoDriver()))
        return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    reason = noDisplayText;
    return false;
}

std::string VideoSystem::lastError()
{
    return SDL_GetError();
}

}
