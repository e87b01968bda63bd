#pragma once

#include <string>

namespace platform {

class Window;

// Puts events into the system's queue as the desktop would deliver them, so
// tests and the test harness drive the same path as a player. Key names are
// SDL's ("Return", "Keypad Enter", "Backspace", "Tab", "Escape", "V", "F4").
class EventInjector {
public:
    enum Modifier : unsigned { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };

    static void text(const std::string& utf8);
    static void keyDown(const std::string& keyName, unsigned modifiers = NoModifier, bool repeat = false);
    static void mouseMotion(int x, int y);
    // Buttons as platform::MouseButtons numbers them; clicks is the count of
    // presses in quick succession at one place (2 for a double click's
    // second).
    static void mouseButton(int button, bool down, int clicks = 1);
    static void windowClose(const Window& window);
    static void windowFocus(const Window& window, bool focused);
    static void windowMinimised(const Window& window, bool minimised);
    // The desktop uncovered part of the window, which must be drawn again.
    static void windowExposed(const Window& window);
    static void renderDeviceReset();
    static void quit();

    // Drops every waiting event and message and the recorded button changes.
    static void discardAll();
};

}
