#pragma once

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
    virtual void pauseGame() = 0;
    // A game from the main menu's or the high-score screen's play button.
    virtual void startPlaying() = 0;
    // A new options screen over the current one (the in-game menu), and
    // back to that screen.
    virtual void showOptions() = 0;
    virtual void closeOptions() = 0;
    // The high-score screen: with the finished game's score when fromGame,
    // else the table alone. Its buttons go elsewhere first, then close it.
    virtual void showHighScores(bool fromGame) = 0;
    virtual void closeHighScores() = 0;
    // Full screen or windowed, applied at once and kept in the profile.
    virtual void setWindowed(bool windowed) = 0;
    // The volumes and mutes now heard, kept in the profile and saved.
    virtual void saveAudioSettings() = 0;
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
