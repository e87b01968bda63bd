#pragma once

#include <cstdint>

class Engine;

// The idle pass's clock: the time from one frame to the next, which the
// current screen and the timed slides are given. While the game does not
// run (paused, the window unable to draw, covers loading) the engine's
// timers are pushed back by the time that was not run.
class FrameClock {
public:
    explicit FrameClock(Engine& engine);

    // The time since the last tick (none before the first), which moves on
    // to now.
    float takeElapsedMs();
    // Every engine timer waits for the time that was not run.
    void reset();
    // The next frame starts a new clock: no time passed before it.
    void restart() { lastTick = 0; }

private:
    Engine& engine;
    std::uint32_t lastTick = 0;
};
