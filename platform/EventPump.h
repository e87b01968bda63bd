#pragma once

#include <cstdint>

namespace platform {

// What the window hands to the game, in the order it happened.
struct Message {
    enum class Kind {
        Character,        // a typed character or control key, as an 8-bit code
        MouseMove,        // the pointer moved to (x, y), logical pixels
        ToggleFullScreen, // Alt+Enter
        WindowDestroyed,  // the window was destroyed, or the player closed it
        Quit,             // the program is asked to end (also SIGINT and SIGTERM)
    };

    Kind kind = Kind::Quit;
    std::uint8_t character = 0;
    int x = 0;
    int y = 0;
};

// Reads the system's events without ever waiting and turns them into
// messages. On the way it keeps the windows' focus and minimised state, the
// mouse buttons (platform::MouseButtons) and the textures' need to upload
// again after the renderer lost them; those produce no message.
//
// Typed text becomes one Windows-1252 code per character (characters it
// lacks are dropped); Backspace 8, Tab 9, Enter 13, Esc 27 and Ctrl+V 22
// come from key presses, repeats included. Alt+Enter toggles full screen
// once per press; other keys with Alt give nothing.
class EventPump {
public:
    [[nodiscard]] static bool poll(Message& message);
    // For a game too busy for its other messages: takes the first request to
    // end (Quit or WindowDestroyed) and leaves every other message waiting,
    // in order, for poll.
    [[nodiscard]] static bool pollEnding(Message& message);

    static void postQuit();
    static void postWindowDestroyed();

private:
    friend class EventInjector;
    static void discardAll();
};

}
