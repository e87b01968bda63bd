#pragma once

#include <cstdint>
#include <functional>
#include <set>

union SDL_Event;

// Notes which windows the window manager has exposed, from the moment it is
// made until it goes, so that an end-to-end test reads a window's pixels
// only once the window is shown and the exposes it sent (each asking for
// the whole frame again) have been taken.
class ExposeWatch {
public:
    ExposeWatch();
    ~ExposeWatch();
    ExposeWatch(const ExposeWatch&) = delete;
    ExposeWatch& operator=(const ExposeWatch&) = delete;

    bool exposed(std::uint32_t windowId) const;
    // Runs the turn, which must read the event queue, every 20 ms: at least
    // fifty times, and on until the window was exposed or a minute (what a
    // loaded machine's window manager may take) has passed. True when the
    // window was exposed.
    bool waitUntilShown(std::uint32_t windowId, const std::function<void()>& turn) const;

private:
    static int note(void* watch, SDL_Event* event);

    std::set<std::uint32_t> exposedWindows;
};
