#pragma once

#include "shell/Roles.h"
#include "shell/Screen.h"

#include <memory>

class SignalButton;

// Replaces the connection-test screen when the web service did not answer:
// the player tries again or quits.
class ScreenInternetTestFailed : public Screen {
public:
    ScreenInternetTestFailed(Roles<MenuFlow> roles, Engine* engine, PlayerState* player);
    ~ScreenInternetTestFailed() override;

    // A press or release goes to Retry, and to Quit when Retry did not take it.
    bool onMouseDown() override;
    void onMouseUp() override;

private:
    MenuFlow& menuFlow;
    Sprite* background = nullptr;
    Sprite* errorPicture = nullptr;
    std::unique_ptr<SignalButton> retryButton;
    std::unique_ptr<SignalButton> quitButton;
};
