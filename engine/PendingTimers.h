#pragma once

#include <cstdint>
#include <functional>
#include <list>

class Engine;
class Timer;

// The one-shot engine timers an object starts for itself. Those that have
// not fired yet are removed with the set, so no timer calls into an object
// that is gone.
class PendingTimers {
public:
    explicit PendingTimers(Engine& engine);
    ~PendingTimers();
    PendingTimers(const PendingTimers&) = delete;
    PendingTimers& operator=(const PendingTimers&) = delete;

    void after(std::uint32_t milliseconds, std::function<void()> action);
    void cancelAll();
    bool empty() const { return timers.empty(); }

private:
    Engine* engine;
    std::list<Timer*> timers;
};
