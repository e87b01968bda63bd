#include "engine/PendingTimers.h"

#include "engine/Engine.h"

#include <utility>

PendingTimers::PendingTimers(Engine& engine)
    : engine(&engine)
{
}

PendingTimers::~PendingTimers()
{
    cancelAll();
}

void PendingTimers::after(std::uint32_t milliseconds, std::function<void()> action)
{
    const auto entry = timers.insert(timers.end(), nullptr);
    // A fired timer leaves the set before its action runs: the engine deletes
    // it after the poll, and the action may delete the set's owner.
    *entry = engine->addTimer(milliseconds, false, [this, entry, action = std::move(action)] {
        timers.erase(entry);
        action();
    });
}

void PendingTimers::cancelAll()
{
    for (Timer* timer : timers)
        engine->removeTimer(timer);
    timers.clear();
}
