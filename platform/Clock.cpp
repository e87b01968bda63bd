/*
 * Measures time on the steady clock from a point taken at static initialisation. In manual mode it
 * instead returns a counter that the sleep calls, useManual and advance move. Milliseconds are the
 * microseconds divided by 1000, truncated to 32 bits.
 */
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
std::atomic<std::uint64_t> manualMicroseconds{0};

constexpr std::uint64_t microsecondsPerMillisecond = 1000;

}

std::uint32_t Clock::tickCount()
{
    // Truncating to 32 bits wraps the millisecond count after 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(microseconds() / microsecondsPerMillisecond);
}

std::uint64_t Clock::microseconds()
{
    if (manual)
        return manualMicroseconds;
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - processStart);
    return static_cast<std::uint64_t>(elapsed.count());
}

void Clock::sleep(std::uint32_t milliseconds)
{
    // Multiplying by the 64-bit constant widens milliseconds first, so large values cannot
    // overflow 32 bits here.
    sleepMicroseconds(milliseconds * microsecondsPerMillisecond);
}

void Clock::sleepMicroseconds(std::uint64_t microseconds)
{
    if (manual)
        manualMicroseconds += microseconds;
    else
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

void Clock::useManual(std::uint32_t start)
{
    manual = true;
    // The manual counter restarts at start milliseconds; the system clock's elapsed time is not
    // carried over.
    manualMicroseconds = start * microsecondsPerMillisecond;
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
    // This moves the manual counter even when manual mode is off; the system clock ignores the
    // counter until useManual is called.
    manualMicroseconds += milliseconds * microsecondsPerMillisecond;
}

}
