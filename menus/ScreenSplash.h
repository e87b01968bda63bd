#pragma once

#include "shell/Screen.h"

// The main menu. For now only its title picture, so that the way from the
// start-up to the menu can be seen; the buttons, the profiles and the title
// music come with the menu itself.
class ScreenSplash : public Screen {
public:
    ScreenSplash(ScreenHost* application, Engine* engine, PlayerState* player);
    ~ScreenSplash() override;

    void show() override;
    void hide() override;
};
