#pragma once

#include "engine/PendingTimers.h"
#include "game/pieces/RecordHolder.h"

class ClockHost;

// A clock from the pool: clicked, it slows the records for clockLength
// countdown steps while it floats up and fades away.
class CoverClock : public RecordHolder {
public:
    CoverClock(Engine* engine, ClockHost* host);

    bool isClock() const override;
    // Once only: later calls do nothing.
    void activate() override;
    // One countdown step; true when the countdown has ended (the slowdown is
    // over and the host deletes the clock).
    bool tick();

    int getCountdown() const { return countdown; }
    bool isActivated() const { return activated; }

private:
    void scheduleCountdown();

    ClockHost* host;
    int countdown = 3;
    bool activated = false;
    PendingTimers timers;
};
