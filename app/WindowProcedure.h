#pragma once

class Application;

namespace platform {
struct Message;
}

// The one Application, set once its constructor has returned; until then
// window messages find no Application.
extern Application* theApplication;

// Set just before the start-up window is destroyed to make room for the
// game window: that window's destruction must not end the program.
extern bool recreatingWindow;

// What the game does with each window message (the quit message never
// comes here: the message pump ends the program on it).
void windowProc(const platform::Message& message);
