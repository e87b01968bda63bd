#pragma once

#include "engine/ui/SignalButton.h"
#include "shell/Roles.h"
#include "shell/Screen.h"

// The pause menu over the playing screen: resume, options, and a return to
// the main menu that must be confirmed. Esc resumes; while the confirmation
// is open Esc answers no.
class ScreenInGameMenu : public Screen {
public:
    ScreenInGameMenu(Roles<MenuFlow, GameFlow> roles, Engine* engine, PlayerState* player);
    ~ScreenInGameMenu() override;

    void onMainMenu();
    void onConfirmMainMenu();
    void onCancelMainMenu();

    bool onMouseDown() override;
    void onMouseUp() override;
    int onKey(int code) override;
    void show() override;
    // The confirmation goes with the menu: it never stays over the game.
    void hide() override;

private:
    MenuFlow& menuFlow;
    GameFlow& gameFlow;
    Sprite* background;
    Sprite* title;
    Sprite* dim;
    SignalButton mainMenuButton;
    SignalButton optionsButton;
    SignalButton resumeButton;
};
