#pragma once

#include "engine/TFunctor.h"

#include <cstdint>
#include <functional>
#include <memory>

// An interval on the millisecond clock with a callback: either a plain
// callback or an owned functor called with a stored argument. A repeating
// timer stays on its grid of due times and catches up on every interval it
// missed, as long as its pass over the timers has time for it; a one-shot
// timer fires once, however late.
class Timer {
public:
    // How long a pass over the timers goes on catching up. Callbacks slower
    // than their interval would otherwise leave each pass further behind
    // than the one before, and the loop would stop answering the window.
    static constexpr std::uint32_t catchUpLimitMs = 100;

    Timer(std::uint32_t interval, bool repeat, std::function<void()> callback);
    Timer(std::uint32_t interval, bool repeat, std::unique_ptr<TFunctor> functor, int argument);

    // Fires when due; true only when a one-shot timer fired (it is finished).
    // A due repeating timer fires at least once; it catches up on the
    // intervals it missed until catchUpLimitMs after the pass started, and
    // drops those it has not caught up by then, staying on its grid.
    bool poll(std::uint32_t passStart);
    // The same in a pass of its own, started now.
    bool poll();

    std::uint32_t getDue() const;
    // Moves the due time later, e.g. by the time the game was held.
    void delay(float milliseconds);

    // A cancelled timer fires no more, not even the rest of a catch-up under
    // way; its owner deletes it once its poll has returned. A one-shot timer
    // is cancelled as it fires.
    void cancel();
    bool isCancelled() const;

private:
    void fire();
    // Moves the due time past the present along the grid.
    void dropMissed();

    bool repeat;
    std::uint32_t interval;
    std::uint32_t due;
    std::unique_ptr<TFunctor> functor;
    std::function<void()> callback;
    int argument;
    bool cancelled = false;
};
