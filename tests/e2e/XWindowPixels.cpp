/*
 * Reads back, from the X server, the pixels an SDL window shows. of finds the X display and window
 * behind the SDL window through its window-manager info, and read copies the whole window into an
 * opaque image.
 */
#include "e2e/XWindowPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <cstdint>

struct XWindowPixels::Connection {
    Display* display = nullptr;
    Window window = 0;
};

std::unique_ptr<XWindowPixels> XWindowPixels::of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in first, or it fails.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return std::unique_ptr<XWindowPixels>(
        new XWindowPixels(std::make_unique<Connection>(Connection{info.info.x11.display, info.info.x11.window})));
}

XWindowPixels::XWindowPixels(std::unique_ptr<Connection> connection)
    : connection(std::move(connection))
{
}

XWindowPixels::~XWindowPixels() = default;

platform::Image XWindowPixels::read() const
{
    // Waits until the server has carried out every request sent on this display, so the read sees
    // them done.
    XSync(connection->display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection->display, connection->window, &attributes))
        return platform::Image(1, 1);
    XImage* image = XGetImage(connection->display, connection->window, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return platform::Image(1, 1);
    platform::Image pixels(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x)
            pixels.setPixel(x, y, 0xFF000000 | static_cast<std::uint32_t>(XGetPixel(image, x, y)));
    }
    XDestroyImage(image);
    return pixels;
}
