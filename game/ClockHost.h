#pragma once

class CoverClock;

// The playing screen as a cover clock sees it: it slows the records while
// clocks run and hears each step of a clock's countdown.
class ClockHost {
public:
    virtual void startClockSlowdown() = 0;
    virtual void endClockSlowdown() = 0;
    // One countdown step is due: the host calls CoverClock::tick and, when
    // that reports the end, removes and deletes the clock.
    virtual void onClockExpired(CoverClock* clock) = 0;

protected:
    ~ClockHost() = default;
};
