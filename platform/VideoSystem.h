#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// SDL's subsystems, started on first use and kept for the life of the
// process: the event queue (input, window messages and the quit signals
// SIGINT and SIGTERM) and the video system (windows and renderers).
class VideoSystem {
public:
    [[nodiscard]] static bool startEvents();
    [[nodiscard]] static bool startVideo();

    // The pixel format number of the desktop's current mode.
    [[nodiscard]] static std::optional<std::uint32_t> desktopFormat();

    // True where windows can be seen: a real video driver on a real display.
    static bool hasDisplay();

    // Whether the game may start: a display its windows can be seen on, or
    // a video driver asked for on purpose (SDL_VIDEODRIVER, as the tests
    // do). Without either SDL would fall back to a driver nobody sees; then
    // reason tells the player what is missing.
    [[nodiscard]] static bool canShowWindows(std::string& reason);

    // What the last failing SDL call reported.
    static std::string lastError();
};

}
