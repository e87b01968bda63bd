#pragma once

#include "platform/MouseButtons.h"

#include <array>

class Engine;

// The mouse buttons as the game reads them: a snapshot taken by update, so
// a pass that asks "down" and then "up" sees one consistent state. The
// mouse belongs to the engine's window and is read only while that window
// has the focus; otherwise the last snapshot stays.
class InputDevices {
public:
    // Starts the system's input; false (after telling the player) when it
    // cannot be started.
    bool initDirectInput();
    bool initMouse(Engine& engine);
    bool update();
    bool isMouseButtonDown(int button) const;
    bool isMouseButtonUp(int button) const;
    // The desktop's count of presses in quick succession at one place that
    // the button's latest press read carried (2 for a double click's second).
    int pressClicks(int button) const;
    void release();

private:
    bool inputStarted = false;
    Engine* mouseOwner = nullptr;
    platform::MouseButtons::State mouseState{};
    std::array<int, platform::MouseButtons::count> mouseClicks{1, 1, 1};
};
