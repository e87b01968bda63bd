#pragma once

#include <cstdint>

namespace platform {

// The game's one clock: unsigned 32-bit milliseconds since the process
// started, and the same time in microseconds for frame pacing. Tests switch
// it to manual mode and move time themselves, so no test ever has to sleep.
class Clock {
public:
    static std::uint32_t tickCount();
    static std::uint64_t microseconds();

    // Waits the given time; in manual mode it moves the clock instead.
    static void sleep(std::uint32_t milliseconds);
    static void sleepMicroseconds(std::uint64_t microseconds);

    static void useManual(std::uint32_t start = 0);
    static void useSystem();
    static bool isManual();
    static void advance(std::uint32_t milliseconds);
};

}
