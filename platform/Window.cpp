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

SDL_Rect desktopBounds()
{
    SDL_Rect desktop{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &desktop) != 0)
        return SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
    return desktop;
}

// Centred on the desktop; a window larger than the desktop starts at its
// left or top edge, so its title bar stays on the screen.
SDL_Rect centredOnDesktop(int width, int height)
{
    const SDL_Rect desktop = desktopBounds();
    if (desktop.w == 0)
        return SDL_Rect{desktop.x, desktop.y, width, height};
    return SDL_Rect{desktop.x + std::max(0, (desktop.w - width) / 2), desktop.y + std::max(0, (desktop.h - height) / 2),
        width, height};
}

// A full-screen window is made as large as the desktop and placed on it
// before it asks for full screen: a window manager would make it so, but
// without one (a bare X session, a kiosk) nothing would, and the picture,
// drawn for the whole desktop, would be cut off and the clicks misplaced.
SDL_Rect placement(int width, int height, bool fullScreen)
{
    const SDL_Rect desktop = desktopBounds();
    if (fullScreen && desktop.w > 0 && desktop.h > 0)
        return desktop;
    return centredOnDesktop(width, height);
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
    const SDL_Rect area = placement(width, height, fullScreen);
    SDL_Window* window = softwareRendererAsked()
        ? nullptr
        : SDL_CreateWindow(title.c_str(), area.x, area.y, area.w, area.h, flags | SDL_WINDOW_OPENGL);
    if (!window)
        window = SDL_CreateWindow(title.c_str(), area.x, area.y, area.w, area.h, flags);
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
    if (fullScreen)
        place(placement(width, height, true));
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen)
        place(centredOnDesktop(width, height));
    this->fullScreen = fullScreen;
}

void Window::place(const SDL_Rect& area)
{
    SDL_SetWindowSize(window, area.w, area.h);
    SDL_SetWindowPosition(window, area.x, area.y);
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
