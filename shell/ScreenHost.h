#pragma once

#include <optional>
#include <string>
#include <vector>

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
    // Takes the window down; the quit message then ends the process.
    virtual void quit() = 0;
    // The guide's OK button.
    virtual void nextGuidePage() = 0;
    // The screen the guide held while he spoke goes on.
    virtual void releaseCurrentScreenHold() = 0;
    // Null until the main initialisation has made him.
    virtual Guide* getPindle() const = 0;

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

    // The collection, eight covers a page, over the inventory screen; it is
    // made anew at each opening and deleted once it has faded out.
    virtual void showInventoryDetails() = 0;
    virtual void closeInventoryDetails() = 0;
    virtual void deleteInventoryDetails() = 0;
    // The next level (or the level the inventory screen interrupted).
    virtual void playGame(bool dismissGuide) = 0;

protected:
    ~ScreenHost() = default;
};
