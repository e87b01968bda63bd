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
    virtual void pauseGame() = 0;
    // The inventory screen's next-level button: the next level, the guide
    // sent off.
    virtual void onNextLevel() = 0;
    // From the inventory screen into the next level (or bonus round).
    virtual void playGame(bool dismissGuide) = 0;
    // The collection pages over the inventory screen.
    virtual void showInventoryDetails() = 0;
    // The player's own album list, over the inventory screen.
    virtual void showAddAlbums() = 0;
    // The computer gadget's power button.
    virtual void closeInventoryComputer() = 0;
    // The inventory screen skips its next tip (the guide has an unlock to
    // tell).
    virtual void markInventoryNextLevel() = 0;
    // The rare record to look for was caught: the inventory screen's shelf
    // takes it as its newest record, and there is none to look for.
    virtual void resetRecordToFind() = 0;
    // The picture of the rare record to look for; empty when there is none.
    virtual std::string getRecordToFindName() const = 0;
    // The newest record of the rare-records shelf, hidden at the catch and
    // revealed on the inventory screen.
    virtual void concealFoundRareRecord() = 0;
    virtual void revealFoundRareRecord() = 0;
    virtual void playRareChimes() = 0;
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
