#pragma once

#include <cstdint>
#include <string>

// Drives a game loop as the desktop and the clock would: input goes into the
// system's event queue and waits there for the next pass; time is the manual
// clock's, moved on in frames with one pass after each. What a pass runs is
// the harness's. The queue is empty when the driver starts and when it ends.
class LoopDriver {
public:
    LoopDriver();
    virtual ~LoopDriver();
    LoopDriver(const LoopDriver&) = delete;
    LoopDriver& operator=(const LoopDriver&) = delete;

    void moveMouse(int x, int y);
    // clicks: the desktop's count of presses in quick succession at one
    // place (2 for a double click's second).
    void pressMouse(int button = 0, int clicks = 1);
    void releaseMouse(int button = 0, int clicks = 1);
    // Moves there, presses and releases, with the passes that deliver it.
    void click(int x, int y);
    // Moves there and clicks twice in quick succession, as the desktop
    // delivers a double click: all four changes are waiting before the
    // first of the passes that deliver them.
    void doubleClick(int x, int y);
    // Typed text, one character message per character (Windows-1252).
    void typeText(const std::string& utf8);
    // A key by SDL's name ("Return", "Backspace", "Escape"), with
    // platform::EventInjector's modifiers.
    void pressKey(const std::string& keyName, unsigned modifiers = 0);
    // Moves the clock on in frames of frameMs (the last one shorter), one
    // pass after each.
    void advance(std::uint32_t milliseconds, std::uint32_t frameMs = 10);

private:
    virtual void runPass() = 0;
};
