#include "support/LoopDriver.h"

#include "platform/Clock.h"
#include "platform/EventInjector.h"

#include <algorithm>

using platform::EventInjector;

LoopDriver::LoopDriver()
{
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

void LoopDriver::pressMouse(int button)
{
    EventInjector::mouseButton(button, true);
}

void LoopDriver::releaseMouse(int button)
{
    EventInjector::mouseButton(button, false);
}

void LoopDriver::click(int x, int y)
{
    moveMouse(x, y);
    pressMouse();
    releaseMouse();
    runPass();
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
        const std::uint32_t step = std::min(milliseconds, std::max<std::uint32_t>(frameMs, 1));
        platform::Clock::advance(step);
        milliseconds -= step;
        runPass();
    }
}
