#pragma once

#include "platform/Image.h"

#include <memory>

struct SDL_Window;

// The pixels an SDL window on an X display shows, read back from the X
// server. Apart from the test so that Xlib's names (Display, Screen) meet
// none of the game's.
class XWindowPixels {
public:
    // Null when the window is not an X11 window.
    [[nodiscard]] static std::unique_ptr<XWindowPixels> of(SDL_Window* window);
    ~XWindowPixels();
    XWindowPixels(const XWindowPixels&) = delete;
    XWindowPixels& operator=(const XWindowPixels&) = delete;

    // The whole window as the X server has it once it has done all asked of
    // it; a 1 by 1 image when it cannot be read.
    platform::Image read() const;

private:
    struct Connection;

    explicit XWindowPixels(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection;
};
