#pragma once

#include <string>

// What the screens outside play ask of the application: the switches
// between the menus, Play, the choice of a profile and the end of the game.
class MenuFlow {
public:
    // The main menu (made on first use) becomes current and shows.
    virtual void showSplash() = 0;
    // When the loading screen's wipe has ended: it fades out, the main menu
    // shows.
    virtual void returnToSplash() = 0;
    // The connection test again, a second after the test screen is back.
    virtual void retryInternetTest() = 0;
    // The main menu's Play (and space), the high scores' play again: a
    // first-time player's first level, or a returning player's covers and
    // the inventory screen.
    virtual void startPlaying() = 0;
    // Saves the current profile's inventory, makes the named profile
    // current and loads its inventory; the kept game starts anew for it.
    // False when that inventory cannot be read: the player is told where
    // the file is, and the current profile stays.
    virtual bool selectProfile(const std::string& name) = 0;
    // The liner notes over the hidden main menu; closing them deletes them
    // (after the pass: their own button closes them).
    virtual void showCredits() = 0;
    virtual void closeCredits() = 0;
    // The high-score table. A finished game's score is entered in it once,
    // as the table first opens after the game's end (from the game, with
    // play again, or from the main menu when the player left the game for
    // it); otherwise the table is only looked at, with a kept game's score
    // so far beside it: neither the table nor the game changes.
    virtual void showHighScores(bool fromGame) = 0;
    // The high-score screen goes (after the pass); its buttons go elsewhere
    // first.
    virtual void closeHighScores() = 0;
    // A new options screen over the in-game menu, and back to the screen
    // they were opened over (after the pass: their own buttons close them).
    virtual void showOptions() = 0;
    virtual void closeOptions() = 0;
    // Takes the window down; the quit message then ends the process.
    virtual void quit() = 0;

protected:
    ~MenuFlow() = default;
};
