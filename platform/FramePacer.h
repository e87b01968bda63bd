#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Keeps frames at least one refresh interval apart, so a loop that redraws
// as fast as it can does not take a whole core. The renderer's vsync flag
// cannot be trusted for that (SDL reports it where nothing waits), so the
// pacer measures the present call instead (the drawing before it is not
// part of it): one that took a good part of the interval waited for the
// screen and is not made to wait again; after a quick one, a frame that
// was not presented at all or one shown by areas (a copy, never a wait), it
// waits for the frame's place on a grid of one
// interval, so the display's rate holds even when sleeps overshoot. Time
// comes from platform::Clock.
class FramePacer {
public:
    static constexpr double fallbackRefreshRate = 60;

    // A refresh rate of 0 (unknown) means 60 Hz.
    explicit FramePacer(double refreshRate);

    std::uint64_t intervalMicroseconds() const { return interval; }

    // Called once per frame after the present (or where it was skipped),
    // with the time the present call began, after the frame was drawn, and
    // whether it swapped the whole frame, which may wait for the screen
    // (showing areas of a kept frame never does). Returns how long it
    // waited.
    std::uint64_t framePresented(std::uint64_t presentStarted, bool swapped);

private:
    std::uint64_t interval;
    // When the next frame may return, on the grid.
    std::optional<std::uint64_t> nextFrame;
};

}
