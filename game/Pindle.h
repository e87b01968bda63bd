#pragma once

#include "shell/Guide.h"

#include <string>

class Engine;
class PlayerState;
class ScreenHost;

// The guide who slides in and speaks. For now he takes part only as far as
// the application's start-up and input routing need him: he never appears,
// so he takes no click and says nothing visible.
class Pindle : public Guide {
public:
    Pindle(ScreenHost* application, Engine* engine, PlayerState* player);

    void say(const std::string& text, bool left, bool whistle) override;
    void nextPage() override;
    void hide() override;
    void goAway() override;
    void comeBack() override;
    bool hasPagesQueued() const override;
    void strollTo(float x, float y, float durationMs) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
};
