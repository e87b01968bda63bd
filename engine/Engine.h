#pragma once

#include "engine/Display.h"
#include "engine/InputDevices.h"

#include <memory>
#include <string>

namespace platform {
class Window;
}

// What Engine::render returns after it tried to reset the device.
constexpr int renderResetAttempted = 1000;

// The one owner of the window, the display and the input devices, and the
// frame renderer.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const std::string& getErrorText() const { return errorText; }
    // Keeps at most the first 203 characters.
    void setErrorText(const std::string& text);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    void setSize(int width, int height);
    bool isWindowed() const { return windowed; }
    // The mode the next window is made in; setWindowed switches a live one.
    void setWindowedFlag(bool windowed) { this->windowed = windowed; }
    Display& getDisplay() { return display; }

    int createWindow();
    int createWindowAndDevice();
    int recreateWindowAndDevice();
    int initialize();
    void setWindowed(bool windowed);
    // Also when there is no window (any more).
    void destroyWindow();
    void minimizeWindow();
    void activateWindow();
    bool isDeviceReady();
    platform::Window* getWindow() const { return window.get(); }

    bool isMouseButtonDown(int button);
    bool isMouseButtonUp(int button) const;
    bool setMousePosition(int x, int y);
    float getMouseX() const { return static_cast<float>(mouseX); }
    float getMouseY() const { return static_cast<float>(mouseY); }

    // One frame: 0 after presenting it or while the device is lost,
    // renderResetAttempted after resetting it, resultFailed when drawing failed.
    int render();
    void freeVolatileResources();
    void initVolatileResources();

private:
    static constexpr std::size_t errorTextLength = 203;

    int renderFrame();

    int width = 1024;
    int height = 768;
    Display display;
    std::unique_ptr<InputDevices> inputDevices;
    std::unique_ptr<platform::Window> window;
    std::string errorText;
    int mouseX = 0;
    int mouseY = 0;
    bool windowed = true;
};
