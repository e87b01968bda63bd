/*
 * Queues each button's presses and releases between the event pump's record calls and the game's
 * advance calls, and keeps the state and press count that advance last applied. Because record
 * drops a change equal to the latest known state, each queue alternates and starts opposite the
 * current state. Advance applies one change per button, and clear resets every button to up with a
 * count of 1.
 */
#include "platform/MouseButtons.h"

#include <algorithm>
#include <deque>

namespace platform {
namespace {

// Enough for a few quick clicks; a backlog beyond that (nobody looked for a
// while) drops its oldest press and release together.
constexpr std::size_t mostWaiting = 8;

struct Change {
    bool down;
    int clicks;
};

MouseButtons::State current{};
std::array<int, MouseButtons::count> currentClicks{1, 1, 1};
std::array<std::deque<Change>, MouseButtons::count> waiting;

}

void MouseButtons::record(int button, bool down, int clicks)
{
    if (button < 0 || button >= count)
        return;
    auto& changes = waiting[button];
    const bool latest = changes.empty() ? current[button] : changes.back().down;
    if (latest == down)
        return;
    changes.push_back(Change{down, std::max(clicks, 1)});
    // Dropping two changes keeps that alternation, so the queue still starts opposite the current
    // state.
    if (changes.size() > mostWaiting)
        changes.erase(changes.begin(), changes.begin() + 2);
}

MouseButtons::State MouseButtons::advance()
{
    for (int button = 0; button < count; ++button) {
        auto& changes = waiting[button];
        if (changes.empty())
            continue;
        current[button] = changes.front().down;
        if (changes.front().down)
            currentClicks[button] = changes.front().clicks;
        changes.pop_front();
    }
    return current;
}

int MouseButtons::pressClicks(int button)
{
    return button >= 0 && button < count ? currentClicks[button] : 1;
}

void MouseButtons::clear()
{
    current = {};
    currentClicks.fill(1);
    for (auto& changes : waiting)
        changes.clear();
}

}
