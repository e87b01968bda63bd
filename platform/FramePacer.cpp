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

std::uint64_t FramePacer::framePresented(std::uint64_t presentStarted, bool presented)
{
    const std::uint64_t now = Clock::microseconds();
    const bool presentWaited = presented && now - presentStarted >= interval / waitingShare;
    if (!presentWaited && previousReturn && now < *previousReturn + interval)
        Clock::sleepMicroseconds(*previousReturn + interval - now);
    previousReturn = Clock::microseconds();
    return *previousReturn - now;
}

}
