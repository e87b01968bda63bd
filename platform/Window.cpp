#include "platform/Window.h"

#include "platform/EventPump.h"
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
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        width, height, flags);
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
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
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
