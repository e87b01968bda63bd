#include "platform/FramePacer.h"

#include "platform/Clock.h"

namespace platform {
namespace {

constexpr double microsecondsPerSecond = 1e6;
// A present that blocks this share of the interval waited for the screen;
// presenting a frame that is already drawn takes far less.
constexpr std::uint64_t waitingShare = 4;

}

FramePacer::FramePacer(double refreshRate)
    : interval(static_cast<std::uint64_t>(microsecondsPerSecond / (refreshRate > 0 ? refreshRate : fallbackRefreshRate)))
{
}

std::uint64_t FramePacer::framePresented(std::uint64_t presentStarted, bool swapped)
{
    const std::uint64_t now = Clock::microseconds();
    const bool presentWaited = swapped && now - presentStarted >= interval / waitingShare;
    if (presentWaited) {
        nextFrame = now + interval;
        return 0;
    }
    if (nextFrame && now < *nextFrame)
        Clock::sleepMicroseconds(*nextFrame - now);
    const std::uint64_t returned = Clock::microseconds();
    // Frames keep to a grid, so time overslept is not added to the next
    // frame; one that came more than an interval late starts the grid anew.
    const bool onGrid = nextFrame && returned < *nextFrame + interval;
    nextFrame = (onGrid ? *nextFrame : returned) + interval;
    return returned - now;
}

}
