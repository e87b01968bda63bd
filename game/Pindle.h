#pragma once

#include "shell/Guide.h"

#include <deque>
#include <string>

class Engine;
class PlayerState;
class ScreenHost;

// The guide who slides in and speaks. For now he takes part only as far as
// the application's start-up, input routing and the playing screen need
// him: he keeps the pages he is asked to say, but never appears, so he
// takes no click and says nothing visible.
class Pindle : public Guide {
public:
    Pindle(ScreenHost* application, Engine* engine, PlayerState* player);

    void say(const std::string& text, bool left, bool whistle) override;
    void nextPage() override;
    void hide() override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;

    const std::deque<std::string>& queuedPages() const { return pages; }

private:
    std::deque<std::string> pages;
};
