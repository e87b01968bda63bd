#include "platform/Window.h"

#include "platform/EventPump.h"
#include "platform/Image.h"
#include "platform/VideoSystem.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

std::vector<Window*>& liveWindows()
{
    static std::vector<Window*> windows;
    return windows;
}

// Centred on the desktop; a window larger than the desktop starts at its
// left or top edge, so its title bar stays on the screen.
SDL_Point centredOnDesktop(int width, int height)
{
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(0, &desktop) != 0)
        return SDL_Point{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    return SDL_Point{desktop.x + std::max(0, (desktop.w - width) / 2), desktop.y + std::max(0, (desktop.h - height) / 2)};
}

// Making a window ready for OpenGL loads the OpenGL library and its driver
// (under X11 without a GPU, Mesa with LLVM: tens of MiB), which a renderer
// asked to draw in software never uses.
bool softwareRendererAsked()
{
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

}

std::unique_ptr<Window> Window::create(const std::string& title, int width, int height, bool fullScreen,
    std::string& error)
{
    if (!VideoSystem::startVideo()) {
        error = VideoSystem::lastError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const SDL_Point where = centredOnDesktop(width, height);
    SDL_Window* window = softwareRendererAsked()
        ? nullptr
        : SDL_CreateWindow(title.c_str(), where.x, where.y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!window)
        window = SDL_CreateWindow(title.c_str(), where.x, where.y, width, height, flags);
    if (!window) {
        error = VideoSystem::lastError();
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window, fullScreen));
}

Window::Window(SDL_Window* window, bool fullScreen)
    : window(window)
    , fullScreen(fullScreen)
{
    liveWindows().push_back(this);
}

Window::~Window()
{
    auto& windows = liveWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    SDL_DestroyWindow(window);
    EventPump::postWindowDestroyed();
}

void Window::setFullScreen(bool fullScreen, int width, int height)
{
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        SDL_SetWindowSize(window, width, height);
        const SDL_Point where = centredOnDesktop(width, height);
        SDL_SetWindowPosition(window, where.x, where.y);
    }
    this->fullScreen = fullScreen;
}

void Window::show()
{
    SDL_ShowWindow(window);
}

void Window::hide()
{
    SDL_HideWindow(window);
}

void Window::activate()
{
    SDL_ShowWindow(window);
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

void Window::minimise()
{
    SDL_MinimizeWindow(window);
}

void Window::setIcon(const Image& icon)
{
    // The surface only borrows the pixels; SDL copies them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.data()), icon.width(),
        icon.height(), 32, icon.width() * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    iconSet = true;
}

std::pair<int, int> Window::position() const
{
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    return {x, y};
}

std::uint32_t Window::id() const
{
    return SDL_GetWindowID(window);
}

Window* Window::find(std::uint32_t id)
{
    for (Window* window : liveWindows()) {
        if (window->id() == id)
            return window;
    }
    return nullptr;
}

}
