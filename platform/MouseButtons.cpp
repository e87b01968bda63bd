#include "platform/MouseButtons.h"

#include <deque>

namespace platform {
namespace {

// Enough for a few quick clicks; a backlog beyond that (nobody looked for a
// while) drops its oldest press and release together.
constexpr std::size_t mostWaiting = 8;

MouseButtons::State current{};
std::array<std::deque<bool>, MouseButtons::count> waiting;

}

void MouseButtons::record(int button, bool down)
{
    if (button < 0 || button >= count)
        return;
    auto& changes = waiting[button];
    const bool latest = changes.empty() ? current[button] : changes.back();
    if (latest == down)
        return;
    changes.push_back(down);
    if (changes.size() > mostWaiting)
        changes.erase(changes.begin(), changes.begin() + 2);
}

MouseButtons::State MouseButtons::advance()
{
    for (int button = 0; button < count; ++button) {
        auto& changes = waiting[button];
        if (!changes.empty()) {
            current[button] = changes.front();
            changes.pop_front();
        }
    }
    return current;
}

void MouseButtons::clear()
{
    current = {};
    for (auto& changes : waiting)
        changes.clear();
}

}
