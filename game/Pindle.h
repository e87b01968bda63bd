#pragma once

#include <string>

class Application;
class Engine;

// The guide who slides in and speaks. For now he takes part only as far as
// the application's start-up and input routing need him: he never appears,
// so he takes no click and says nothing visible.
class Pindle {
public:
    Pindle(Engine* engine, Application* application);

    // Queues a text of one or more pages ("|" between them).
    void say(const std::string& text, bool left, bool whistle);
    void nextPage();
    void hide();
    // True when the press or release hit his OK button.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);
};
