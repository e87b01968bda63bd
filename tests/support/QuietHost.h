#pragma once

#include "shell/ScreenHost.h"

#include <memory>
#include <string>

// A screen host that does nothing asked of it; test hosts derive from it and
// answer only what their test looks at. What is closed after the pass goes
// at once.
class QuietHost : public ScreenHost {
public:
    void showSplash() override {}
    void returnToSplash() override {}
    void retryInternetTest() override {}
    void startPlaying() override {}
    void showCredits() override {}
    void closeCredits() override {}
    void showHighScores(bool) override {}
    void showOptions() override {}
    void pauseGame() override {}
    void resumeGame() override {}
    void quitToMainMenu() override {}
    void quit() override {}
    void selectProfile(const std::string&) override {}
    void nextGuidePage() override {}
    void releaseCurrentScreenHold() override {}
    Guide* getPindle() const override { return nullptr; }
    void deleteAfterPass(std::shared_ptr<void>) override {}
};
