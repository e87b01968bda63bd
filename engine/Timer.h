#pragma once

#include "engine/TFunctor.h"

#include <cstdint>
#include <functional>
#include <memory>

// An interval on the millisecond clock with a callback: either a plain
// callback or an owned functor called with a stored argument. A repeating
// timer stays on its grid of due times and catches up on every interval it
// missed; a one-shot timer fires once, however late.
class Timer {
public:
    Timer(std::uint32_t interval, bool repeat, std::function<void()> callback);
    Timer(std::uint32_t interval, bool repeat, std::unique_ptr<TFunctor> functor, int argument);

    // Fires when due; true only when a one-shot timer fired (it is finished).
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

    bool repeat;
    std::uint32_t interval;
    std::uint32_t due;
    std::unique_ptr<TFunctor> functor;
    std::function<void()> callback;
    int argument;
    bool cancelled = false;
};
