#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

class Engine;
class Timer;

// The engine timers an object starts for itself. Those that have not fired
// yet are removed with the set, so no timer calls into an object that is
// gone. A set can be held: its timers wait, each keeping the time it had
// left, until the set is resumed; timers started meanwhile wait too. A set
// made under another one (the timers of what a screen owns, under the
// screen's) is held, resumed and cancelled with it.
class PendingTimers {
public:
    explicit PendingTimers(Engine& engine);
    explicit PendingTimers(PendingTimers& parent);
    ~PendingTimers();
    PendingTimers(const PendingTimers&) = delete;
    PendingTimers& operator=(const PendingTimers&) = delete;

    void after(std::uint32_t milliseconds, std::function<void()> action);
    // Every interval, on its grid, until cancelled.
    void every(std::uint32_t milliseconds, std::function<void()> action);
    void cancelAll();
    void hold();
    void resume();
    bool isHeld() const { return held; }
    // No timer of its own is pending.
    bool empty() const { return entries.empty(); }
    Engine& getEngine() const { return *engine; }

private:
    struct Entry {
        std::uint32_t interval;
        bool repeat;
        std::shared_ptr<std::function<void()>> action;
        Timer* timer = nullptr;
        // While held: the time to its next firing.
        std::uint32_t left = 0;
    };
    using Entries = std::list<Entry>;

    void add(std::uint32_t milliseconds, bool repeat, std::function<void()> action);
    void start(Entries::iterator entry, std::uint32_t delay);
    void fire(Entries::iterator entry);
    void stop(Entry& entry);

    Engine* engine;
    PendingTimers* parent = nullptr;
    std::list<PendingTimers*> children;
    Entries entries;
    bool held = false;
};
