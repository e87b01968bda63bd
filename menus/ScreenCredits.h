#pragma once

#include "engine/ui/StarBursts.h"
#include "shell/Roles.h"
#include "shell/Screen.h"

#include <memory>

class MainMenuButton;

// The liner notes, reached from the main menu: a background and a
// foreground picture with the guide standing between them, a back button,
// and sparkling stars under the mouse while the left button is held.
class ScreenCredits : public Screen {
public:
    ScreenCredits(Roles<MenuFlow> roles, Engine* engine, PlayerState* player);
    ~ScreenCredits() override;

    // Back: the main menu shows and this screen is closed.
    void onBack();

    void onMouseMove(int x, int y) override;
    bool onMouseDown() override;
    void onMouseUp() override;
    void show() override;
    void hide() override;

private:
    MenuFlow& menuFlow;
    Sprite* foreground;
    std::unique_ptr<MainMenuButton> backButton;
    StarBursts trail{timers};
};
