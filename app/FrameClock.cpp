/*
 * Measures the ticks between frames; reset hands the time not run to the engine's timers.
 */
#include "app/FrameClock.h"

#include "engine/Engine.h"
#include "platform/Clock.h"

FrameClock::FrameClock(Engine& engine)
    : engine(engine)
{
}

float FrameClock::takeElapsedMs()
{
    const std::uint32_t now = platform::Clock::tickCount();
    // A zeroed tick counts as no time passed.
    if (lastTick == 0)
        lastTick = now;
    const auto elapsed = static_cast<float>(now - lastTick);
    lastTick = now;
    return elapsed;
}

void FrameClock::reset()
{
    engine.delayTimers(takeElapsedMs());
}
