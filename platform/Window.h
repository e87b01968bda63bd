#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

struct SDL_Rect;
struct SDL_Window;

namespace platform {

class Image;

// The game's one top-level window, windowed (centred on the desktop, but
// never with its left or top off the desktop) or full screen over the whole
// desktop, with or without a window manager. Windows are made ready for
// OpenGL where the video driver has it, so an OpenGL renderer need not make
// the window again, unless the software renderer is asked for
// (SDL_RENDER_DRIVER=software). Focus and minimised state follow the window
// events the event pump reads. Destroying a window posts the
// window-destroyed message, as closing it does.
class Window {
public:
    [[nodiscard]] static std::unique_ptr<Window> create(const std::string& title, int width, int height,
        bool fullScreen, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Windowed windows take the given size and are centred again.
    void setFullScreen(bool fullScreen, int width, int height);
    void show();
    void hide();
    // Shows, restores and raises the window.
    void activate();
    void minimise();
    void setIcon(const Image& icon);
    bool hasIcon() const { return iconSet; }
    // Where the window is on the desktop (its client area's top-left).
    std::pair<int, int> position() const;

    bool isFullScreen() const { return fullScreen; }
    bool hasFocus() const { return focused; }
    bool isMinimised() const { return minimised; }
    // A full-screen window that is minimised or lost the focus cannot draw
    // (the game treats that as a lost device); a windowed one always can.
    bool isReady() const { return !(fullScreen && (minimised || !focused)); }

    std::uint32_t id() const;

    // The live window with that id, if any.
    static Window* find(std::uint32_t id);

    // What the window events report; the event pump calls these.
    void noteFocus(bool hasFocus) { focused = hasFocus; }
    void noteMinimised(bool isMinimised) { minimised = isMinimised; }

private:
    friend class ErrorDialog;
    friend class Renderer;

    Window(SDL_Window* window, bool fullScreen);
    void place(const SDL_Rect& area);

    SDL_Window* window;
    bool fullScreen;
    // A window the game just showed is in front, as on the desktops the
    // game grew up on; the window events correct it.
    bool focused = true;
    bool minimised = false;
    bool iconSet = false;
};

}
