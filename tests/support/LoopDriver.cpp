/*
 * Feeds synthetic mouse, key and text input into the platform's event queue and moves the manual
 * clock, leaving each derived class's runPass to consume what has been queued. The single-event
 * methods only queue; click, doubleClick and advance also run the passes that deliver their
 * events.
 */
#include "support/LoopDriver.h"

#include "platform/Clock.h"
#include "platform/EventInjector.h"

#include <algorithm>

using platform::EventInjector;

LoopDriver::LoopDriver()
{
    // Events queued by an earlier driver or test would otherwise reach this driver's first pass.
    EventInjector::discardAll();
}

LoopDriver::~LoopDriver()
{
    EventInjector::discardAll();
}

void LoopDriver::moveMouse(int x, int y)
{
    EventInjector::mouseMotion(x, y);
}

void LoopDriver::pressMouse(int button, int clicks)
{
    EventInjector::mouseButton(button, true, clicks);
}

void LoopDriver::releaseMouse(int button, int clicks)
{
    EventInjector::mouseButton(button, false, clicks);
}

void LoopDriver::click(int x, int y)
{
    moveMouse(x, y);
    pressMouse();
    releaseMouse();
    runPass();
    runPass();
}

void LoopDriver::doubleClick(int x, int y)
{
    // One pass for each queued change: two presses and two releases, all waiting before the first
    // pass.
    constexpr int changes = 4;
    moveMouse(x, y);
    for (int clicks = 1; clicks <= 2; ++clicks) {
        pressMouse(0, clicks);
        releaseMouse(0, clicks);
    }
    for (int pass = 0; pass < changes; ++pass)
        runPass();
}

void LoopDriver::typeText(const std::string& utf8)
{
    EventInjector::text(utf8);
}

void LoopDriver::pressKey(const std::string& keyName, unsigned modifiers)
{
    EventInjector::keyDown(keyName, modifiers);
}

void LoopDriver::advance(std::uint32_t milliseconds, std::uint32_t frameMs)
{
    while (milliseconds > 0) {
        // A frameMs of 0 is raised to 1 so the loop still ends; e.g. 25 ms in frames of 10 gives
        // steps of 10, 10 and 5, with a pass after each.
        const std::uint32_t step = std::min(milliseconds, std::max<std::uint32_t>(frameMs, 1));
        platform::Clock::advance(step);
        milliseconds -= step;
        runPass();
    }
}
