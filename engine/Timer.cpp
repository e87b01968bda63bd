#include "engine/Timer.h"

#include "platform/Clock.h"

#include <utility>

Timer::Timer(std::uint32_t interval, bool repeat, std::function<void()> callback)
    : repeat(repeat)
    , interval(interval)
    , due(platform::Clock::tickCount() + interval)
    , callback(std::move(callback))
    , argument(0)
{
}

Timer::Timer(std::uint32_t interval, bool repeat, std::unique_ptr<TFunctor> functor, int argument)
    : repeat(repeat)
    , interval(interval)
    , due(platform::Clock::tickCount() + interval)
    , functor(std::move(functor))
    , argument(argument)
{
}

bool Timer::poll()
{
    return poll(platform::Clock::tickCount());
}

bool Timer::poll(std::uint32_t passStart)
{
    const std::uint32_t now = platform::Clock::tickCount();
    if (cancelled || due > now)
        return false;
    const auto mayCatchUp = [passStart] { return platform::Clock::tickCount() - passStart < catchUpLimitMs; };
    // Each firing is counted before its callback runs, so that a callback
    // that throws (the idle pass catches the covers service's failures)
    // leaves no timer due again: a one-shot timer is spent, a repeating one
    // stays on its grid.
    do {
        due += interval;
        if (!repeat) {
            cancelled = true;
            fire();
            return true;
        }
        fire();
    } while (interval > 0 && !cancelled && due <= now && mayCatchUp());
    // With no interval the catch-up would never end: such a timer fires once
    // per poll, due again from now (or later, when its callback delayed it).
    if (interval == 0 && due < now)
        due = now;
    else if (interval > 0 && !cancelled && due <= now)
        dropMissed();
    return false;
}

void Timer::dropMissed()
{
    const std::uint32_t present = platform::Clock::tickCount();
    due += interval * ((present - due) / interval + 1);
}

void Timer::fire()
{
    if (functor)
        (*functor)(argument);
    else if (callback)
        callback();
}

std::uint32_t Timer::getDue() const
{
    return due;
}

void Timer::delay(float milliseconds)
{
    due = static_cast<std::uint32_t>(static_cast<double>(due) + milliseconds);
}

void Timer::cancel()
{
    cancelled = true;
}

bool Timer::isCancelled() const
{
    return cancelled;
}
