#pragma once

class CoverClock;
class PendingTimers;
class StarBursts;

// The playing screen as a cover clock sees it: it slows the records while
// clocks run and hears each step of a clock's countdown.
class ClockHost {
public:
    virtual void startClockSlowdown() = 0;
    virtual void endClockSlowdown() = 0;
    // One countdown step is due: the host calls CoverClock::tick and, when
    // that reports the end, removes and deletes the clock.
    virtual void onClockExpired(CoverClock* clock) = 0;
    // The timers of the screen the clock stands on, which wait while it is
    // hidden, and its stars.
    virtual PendingTimers& clockTimers() = 0;
    virtual StarBursts& clockStars() = 0;

protected:
    ~ClockHost() = default;
};
