#pragma once

#include "engine/TFunctor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

class Timer;

// The engine's timers, newest first, and their polling. A timer may be
// removed at any time, also from inside its own callback: during a poll it
// is only cancelled and goes once the poll is over.
class TimerList {
public:
    TimerList();
    ~TimerList();
    TimerList(const TimerList&) = delete;
    TimerList& operator=(const TimerList&) = delete;

    Timer* add(std::uint32_t interval, bool repeat, std::function<void()> callback);
    Timer* addObject(std::uint32_t interval, bool repeat, std::unique_ptr<TFunctor> functor, int argument);
    // A timer that is not in the list is left alone.
    void remove(Timer* timer);
    // Fires every timer that is due; those done go. The catch-up of late
    // repeating timers shares one time limit (Timer::catchUpLimitMs). A
    // callback that polls again polls nothing.
    void poll();
    void delay(float milliseconds);
    bool contains(const Timer* timer) const;
    // The timers still to fire (cancelled ones are not counted).
    std::size_t count() const;
    void clear();

private:
    std::list<std::unique_ptr<Timer>> timers;
    bool polling = false;
};
