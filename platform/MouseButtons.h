#pragma once

#include <array>

namespace platform {

// The mouse buttons as the event pump saw them change: 0 left, 1 right,
// 2 middle. Changes wait until the game takes them, one per button each
// time, so a press and release that both happen between two looks still
// show as down, then up.
class MouseButtons {
public:
    static constexpr int count = 3;
    using State = std::array<bool, count>;

    static void record(int button, bool down);
    // Applies the oldest waiting change of each button; the new state.
    static State advance();
    static void clear();
};

}
