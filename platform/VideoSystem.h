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

    // What the last failing SDL call reported.
    static std::string lastError();
};

}
