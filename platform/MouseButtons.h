#pragma once

#include <array>

namespace platform {

// The mouse buttons as the event pump saw them change: 0 left, 1 right,
// 2 middle. Changes wait until the game takes them, one per button each
// time, so a press and release that both happen between two looks still
// show as down, then up. A press carries the desktop's count of presses in
// quick succession at one place: 2 for the second click of a double click.
class MouseButtons {
public:
    static constexpr int count = 3;
    using State = std::array<bool, count>;

    static void record(int button, bool down, int clicks = 1);
    // Applies the oldest waiting change of each button; the new state.
    static State advance();
    // The count the button's latest press taken by advance carried; 1
    // before any.
    static int pressClicks(int button);
    static void clear();
};

}
