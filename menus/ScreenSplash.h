#pragma once

#include "shell/Screen.h"

// The main menu. For now its title picture, on which a click or the space
// bar starts a game as the menu's Play will; the buttons, the profiles and
// the title music come with the menu itself.
class ScreenSplash : public Screen {
public:
    ScreenSplash(ScreenHost* application, Engine* engine, PlayerState* player);
    ~ScreenSplash() override;

    void show() override;
    void hide() override;
    bool onMouseDown() override;
    int onKey(int code) override;
};
