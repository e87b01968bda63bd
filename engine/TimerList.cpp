/*
 * Owns timers, newest first, and polls them in passes that share one start time for catch-up.
 * During a pass, remove only cancels, so the loop never holds an iterator to an erased timer;
 * cancelled timers are swept when the pass ends. contains and count ignore cancelled timers still
 * in the list.
 */
#include "engine/TimerList.h"

#include "engine/Timer.h"

#include "platform/Clock.h"

#include <algorithm>

TimerList::TimerList() = default;

TimerList::~TimerList() = default;

Timer* TimerList::add(std::uint32_t interval, bool repeat, std::function<void()> callback)
{
    // Added at the front. A timer added by a callback during a pass lies before the loop's
    // iterator, so it waits for the next pass.
    timers.push_front(std::make_unique<Timer>(interval, repeat, std::move(callback)));
    return timers.front().get();
}

Timer* TimerList::addObject(std::uint32_t interval, bool repeat, std::unique_ptr<TFunctor> functor, int argument)
{
    timers.push_front(std::make_unique<Timer>(interval, repeat, std::move(functor), argument));
    return timers.front().get();
}

void TimerList::remove(Timer* timer)
{
    const auto found
        = std::find_if(timers.begin(), timers.end(), [timer](const auto& entry) { return entry.get() == timer; });
    if (found == timers.end())
        return;
    if (polling)
        timer->cancel();
    else
        timers.erase(found);
}

void TimerList::poll()
{
    // A poll made from inside a timer's callback returns at once instead of starting a second pass
    // over the same list.
    if (polling)
        return;
    // Timers removed during the poll were only cancelled; they go here, also
    // when a callback throws.
    struct PollScope {
        TimerList& list;
        ~PollScope()
        {
            list.polling = false;
            list.timers.remove_if([](const auto& timer) { return timer->isCancelled(); });
        }
    } scope{*this};
    polling = true;
    const std::uint32_t passStart = platform::Clock::tickCount();
    for (auto entry = timers.begin(); entry != timers.end();) {
        // Only a one-shot timer that fired returns true. It has already marked itself cancelled,
        // and it is erased here at once.
        if ((*entry)->poll(passStart))
            entry = timers.erase(entry);
        else
            ++entry;
    }
}

void TimerList::delay(float milliseconds)
{
    for (const auto& timer : timers)
        timer->delay(milliseconds);
}

bool TimerList::contains(const Timer* timer) const
{
    return std::any_of(timers.begin(), timers.end(),
        [timer](const auto& entry) { return entry.get() == timer && !entry->isCancelled(); });
}

std::size_t TimerList::count() const
{
    return static_cast<std::size_t>(
        std::count_if(timers.begin(), timers.end(), [](const auto& entry) { return !entry->isCancelled(); }));
}

void TimerList::clear()
{
    timers.clear();
}
