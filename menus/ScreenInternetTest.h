#pragma once

#include "shell/Screen.h"

// Shown in the small start-up window while the web service is asked
// whether it answers. Takes no input.
class ScreenInternetTest : public Screen {
public:
    ScreenInternetTest(ScreenHost* application, Engine* engine, PlayerState* player);
    ~ScreenInternetTest() override;

private:
    Sprite* background = nullptr;
    Sprite* message = nullptr;
};
