#pragma once

#include <memory>

class Engine;

namespace platform {
class Window;
}

// The game shell: owns the engine, opens the window and draws a frame per
// idle pass.
class Application {
public:
    // Opens the window; throws std::runtime_error when it cannot.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Engine* getEngine() const { return engine.get(); }
    platform::Window* getWindow() const;

    void onMouseMove(int x, int y);
    void onKey(int code);
    void setWindowed(bool windowed);

    int idle();
    void quit();
    void shutdown();

private:
    std::unique_ptr<Engine> engine;
};
