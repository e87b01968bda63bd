#pragma once

#include "shell/Roles.h"
#include "shell/Screen.h"

#include <memory>

// The first screen of the game window: the lit title picture is wiped in
// from left to right over the dark one, then the main menu follows. The
// wipe is for show only; the switch cheat_skipFauxIntro skips it.
class ScreenLoading : public Screen {
public:
    ScreenLoading(Roles<MenuFlow> roles, Engine* engine, PlayerState* player);
    ~ScreenLoading() override;

    int onKey(int code) override;
    void update(float milliseconds) override;
    void show() override;
    void hide() override;

    bool isDone() const;

private:
    void applyWipe();

    MenuFlow& menuFlow;
    Sprite* backdrop = nullptr;
    Sprite* revealed = nullptr;
    // The soft edge of the wipe; never drawn itself.
    std::unique_ptr<Sprite> mask;
    int wipePosition = -120;
    // The part of a pixel the frames so far moved on top of whole pixels.
    float wipeRemainder = 0;
};
