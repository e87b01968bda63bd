#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Guide;
class Sprite;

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
    // The main menu's Play (and space), the high scores' play again: a
    // first-time player's first level, or a returning player's covers and
    // the inventory screen.
    virtual void startPlaying() = 0;
    // The liner notes over the hidden main menu; closing them deletes them
    // (after the pass: their own button closes them).
    virtual void showCredits() = 0;
    virtual void closeCredits() = 0;
    // The high-score table; from a finished game with its score.
    virtual void showHighScores(bool fromGame) = 0;
    // The high-score screen goes (after the pass); its buttons go elsewhere
    // first.
    virtual void closeHighScores() = 0;
    // A new options screen over the in-game menu, and back to the screen
    // they were opened over (after the pass: their own buttons close them).
    virtual void showOptions() = 0;
    virtual void closeOptions() = 0;
    // Full screen or windowed, applied at once and kept in the profile.
    virtual void setWindowed(bool windowed) = 0;
    // The volumes and mutes now heard, kept in the profile and saved.
    virtual void saveAudioSettings() = 0;
    // The in-game menu over the paused game; resuming hides it again.
    virtual void pauseGame() = 0;
    virtual void resumeGame() = 0;
    // From the in-game menu back to the main menu; the game is kept.
    virtual void quitToMainMenu() = 0;
    // The playing screen's shuffle button.
    virtual void onShuffle() = 0;
    // The inventory screen between levels (with the guide's tip when asked,
    // without the collection button when asked), or over a running level
    // (overlay); its next-level button leads into the next level, or back
    // into the running one.
    virtual void showInventory(bool overlay, bool hideCheckButton, bool withTip) = 0;
    // A bonus round in place of the next level: the memory round (kind 1)
    // or the level of singles (kind 2), with the game's score.
    virtual void startMiniGame(int kind) = 0;
    // The memory round is over (its own timer calls this): it goes, and the
    // next level follows with the prize code it awarded (0 for none).
    virtual void endMemoryGame(int prize) = 0;
    // The level of singles is over (its own timer calls this): it goes, its
    // score back in the game, whose next level follows.
    virtual void endModeThreeGame() = 0;
    // Every engine timer waits for the time that was not run.
    virtual void resetFrameClock() = 0;
    // Whether the covers of a returning player were requested (rare covers
    // are dealt only then).
    virtual bool coversRequested() const = 0;
    // The rare record the player looks for; empty when there is none.
    virtual std::string getRecordToFindName() const = 0;
    // The inventory screen's next-level button: the next level, the guide
    // sent off.
    virtual void onNextLevel() = 0;
    // From the inventory screen into the next level (or the bonus round in
    // its place), or back into the level it was shown over.
    virtual void playGame(bool dismissGuide) = 0;
    // The collection pages over the inventory screen.
    virtual void showInventoryDetails() = 0;
    // The player's own album list, over the inventory screen, whose buttons
    // are put away meanwhile; closing it (after the pass: its own buttons
    // close it) brings them back.
    virtual void showAddAlbums() = 0;
    virtual void closeAddAlbums() = 0;
    // The computer gadget's power button.
    virtual void closeInventoryComputer() = 0;
    // The inventory screen skips its next tip (the guide has an unlock to
    // tell).
    virtual void markInventoryNextLevel() = 0;
    // The rare record to look for was caught: the inventory screen's shelf
    // takes it as its newest record, and there is none to look for.
    virtual void resetRecordToFind() = 0;
    // The newest record of the rare-records shelf, hidden at the catch; the
    // inventory screen reveals it once it shows.
    virtual void concealFoundRareRecord() = 0;
    virtual void playRareChimes() = 0;
    // The rare catch's overlay has had its time: it goes, and the playing
    // screen takes tips again and moves its records.
    virtual void onRareOverlayDone(Sprite* overlay) = 0;
    // While the playing screen is current: whether it takes an ordinary tip
    // now; otherwise true.
    virtual bool isGameReadyForTip() const = 0;
    // Takes the window down; the quit message then ends the process.
    virtual void quit() = 0;
    // Saves the current profile's inventory, makes the named profile
    // current and loads its inventory.
    virtual void selectProfile(const std::string& name) = 0;
    // The guide's OK button.
    virtual void nextGuidePage() = 0;
    // The screen the guide held while he spoke goes on.
    virtual void releaseCurrentScreenHold() = 0;
    // Null until the main initialisation has made him.
    virtual Guide* getPindle() const = 0;
    // Where the guide speaks from over the current screen (its guidePlace),
    // for an item's lesson when asked.
    virtual std::string guidePlace(bool lesson) const = 0;
    // Something closed by its own button (a dialog box, a screen a screen
    // owns): deleted once the idle pass is over.
    virtual void deleteAfterPass(std::shared_ptr<void> closed) = 0;

    // Album covers: a genre's list ("custom" is the player's own, "rare" the
    // rare records), or with item keys ("ASIN-genre") those albums alone.
    // The loading overlay shows while they download; then the level starts
    // (startLevel, with the bonus round's prize) or, after a list, the
    // inventory screen shows. A failure of the web service leaves as an
    // AWSException, which the idle pass turns into the error dialog.
    using ItemKeys = std::optional<std::vector<std::string>>;
    virtual void showLoadingCovers(const std::string& name, int prize, bool startLevel, ItemKeys itemKeys) = 0;
    // Whether the service knows a list of that id with an album on it.
    // AWSException when the service cannot be asked.
    virtual bool testCustomListId(const std::string& listId) = 0;
    // The album's page in the online store, in the desktop's browser.
    virtual void openStorePage(const std::string& asin) = 0;

    // The collection pages close: they fade out, and once faded they are
    // deleted (each opening makes them anew).
    virtual void closeInventoryDetails() = 0;
    virtual void deleteInventoryDetails() = 0;

protected:
    ~ScreenHost() = default;
};
