#pragma once

#include "engine/EngineOwned.h"
#include "engine/ui/SignalButton.h"

#include <functional>

class Engine;
class Sprite;

// What a playing screen without the in-game menu shows while it is paused:
// the screen dimmed, the pause title and a resume button, where the in-game
// menu has them. Hidden at first.
class PausedSign {
public:
    PausedSign(Engine* engine, std::function<void()> resume);
    ~PausedSign();
    PausedSign(const PausedSign&) = delete;
    PausedSign& operator=(const PausedSign&) = delete;

    void show();
    void hide();
    // The resume button's press and release.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);

private:
    Engine* engine;
    EngineOwned<Sprite> dim;
    EngineOwned<Sprite> title;
    SignalButton resumeButton;
};
