#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

const SteadyClock::time_point processStart = SteadyClock::now();
// Atomic because the audio thread reads the clock for its volume slides.
std::atomic<bool> manual{false};
std::atomic<std::uint32_t> manualNow{0};

}

std::uint32_t Clock::tickCount()
{
    if (manual)
        return manualNow;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - processStart);
    return static_cast<std::uint32_t>(elapsed.count());
}

void Clock::sleep(std::uint32_t milliseconds)
{
    if (manual)
        advance(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Clock::useManual(std::uint32_t start)
{
    manual = true;
    manualNow = start;
}

void Clock::useSystem()
{
    manual = false;
}

bool Clock::isManual()
{
    return manual;
}

void Clock::advance(std::uint32_t milliseconds)
{
    manualNow += milliseconds;
}

}
