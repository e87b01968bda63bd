#pragma once

#include <string>

class Guide;

// What the screens and the guide ask of the application: the switches
// between screens and the services around them. Screens keep it as their
// `application`, so their code reads like the operations they call.
class ScreenHost {
public:
    // The main menu (made on first use) becomes current and shows.
    virtual void showSplash() = 0;
    // When the loading screen's wipe has ended: it fades out, the main menu
    // shows.
    virtual void returnToSplash() = 0;
    // The connection test again, a second after the test screen is back.
    virtual void retryInternetTest() = 0;
    // A new game on the playing screen for the current profile.
    virtual void startPlaying() = 0;
    // The playing screen's pause: refused while the screen cannot pause.
    virtual void pauseGame() = 0;
    // The playing screen's shuffle button.
    virtual void onShuffle() = 0;
    // The covers of the level's genre are loaded, then the level starts
    // with the bonus round's prize.
    virtual void showLoadingCovers(const std::string& name, int prize, bool startLevel) = 0;
    // Between levels; the next level follows from there.
    virtual void showInventory(bool overlay, bool hideCheckButton, bool withTip) = 0;
    // A bonus round in place of the next level.
    virtual void startMiniGame(int kind) = 0;
    // The high-score table; from a finished game with its score.
    virtual void showHighScores(bool fromGame) = 0;
    // Every engine timer waits for the time that was not run.
    virtual void resetFrameClock() = 0;
    // Whether the covers of a returning player were requested (rare covers
    // are dealt only then).
    virtual bool coversRequested() const = 0;
    // The rare record the player looks for; empty when there is none.
    virtual std::string getRecordToFindName() const = 0;
    // Takes the window down; the quit message then ends the process.
    virtual void quit() = 0;
    // The guide's OK button.
    virtual void nextGuidePage() = 0;
    // The screen the guide held while he spoke goes on.
    virtual void releaseCurrentScreenHold() = 0;
    // Null until the main initialisation has made him.
    virtual Guide* getPindle() const = 0;

protected:
    ~ScreenHost() = default;
};
