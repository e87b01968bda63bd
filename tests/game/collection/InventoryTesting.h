#pragma once

#include "game/GameTesting.h"
#include "shell/ScreenDeck.h"
#include "state/PlayerState.h"
#include "support/IdleGuide.h"
#include "support/IdleScreenHost.h"

#include <string>
#include <vector>

class Button;
class Inventory;
class ScreenInventory;

// The guide as the screens see him: what he was asked to do.
class RecordingGuide : public IdleGuide {
public:
    struct Stroll {
        float x;
        float y;
        float durationMs;
    };

    void say(const std::string& text, bool, bool) override { said.push_back(text); }
    void goAway() override { ++wentAway; }
    void comeBack() override { ++cameBack; }
    bool hasPages() const override { return pagesQueued; }
    void slideOver(float x, float y, float durationMs) override { strolls.push_back({x, y, durationMs}); }

    std::vector<std::string> said;
    std::vector<Stroll> strolls;
    int wentAway = 0;
    int cameBack = 0;
    bool pagesQueued = false;
};

// The application as the inventory screen sees it: every operation asked
// for is noted by name, and the gadget's closing reaches the screen as the
// application passes it on.
class RecordingHost : public IdleScreenHost {
public:
    void showSplash() override { calls.push_back("showSplash"); }
    void returnToSplash() override { calls.push_back("returnToSplash"); }
    void retryInternetTest() override { calls.push_back("retryInternetTest"); }
    void pauseGame() override { calls.push_back("pauseGame"); }
    void onNextLevel() override { calls.push_back("onNextLevel"); }
    void playGame(bool dismissGuide) override { calls.push_back(dismissGuide ? "playGame(true)" : "playGame(false)"); }
    void showInventoryDetails() override { calls.push_back("showInventoryDetails"); }
    void showAddAlbums() override { calls.push_back("showAddAlbums"); }
    void closeAddAlbums() override { calls.push_back("closeAddAlbums"); }
    void closeInventoryComputer() override;
    void markInventoryNextLevel() override { calls.push_back("markInventoryNextLevel"); }
    void resetRecordToFind() override { calls.push_back("resetRecordToFind"); }
    void concealFoundRareRecord() override { calls.push_back("concealFoundRareRecord"); }
    void playRareChimes() override { calls.push_back("playRareChimes"); }
    void quit() override { calls.push_back("quit"); }
    void nextGuidePage() override { calls.push_back("nextGuidePage"); }
    void releaseCurrentScreenHold() override { calls.push_back("releaseCurrentScreenHold"); }
    Guide* getPindle() const override { return guide; }

    std::vector<std::string> calls;
    Guide* guide = nullptr;
    ScreenDeck* deck = nullptr;
};

// The inventory screen on the game's own data and bundled covers, made by
// a screen deck for a player whose collection the test fills, with the
// guide and the application noting what they are asked. The main log is
// on; the game's effect timers run.
class InventoryScene {
public:
    explicit InventoryScene(const TempWorkspace::Entries& properties = {});
    ~InventoryScene();
    InventoryScene(const InventoryScene&) = delete;
    InventoryScene& operator=(const InventoryScene&) = delete;

    GamePieces& pieces() { return thePieces; }
    Engine& engine() { return thePieces.engine(); }
    EngineHarness& harness() { return thePieces.harness(); }
    Inventory& inventory() { return player.getInventory(); }
    // The screen made, current and shown, taking the harness's input.
    ScreenInventory& screen();

    // The first count bundled rare records (in name order) collected.
    void ownRareRecords(int count);
    // Collected count times, under the genre's inventory key.
    void ownAlbum(const std::string& genre, const std::string& coverName, int count);
    // Replaces the rare-covers folder with one of these bundled rare
    // covers; call before the catalogue is first used.
    void keepOnlyRareCovers(const std::vector<std::string>& fileNames);

    // The main log's messages, without their ticks.
    std::vector<std::string> logLines() const;
    // Presses and releases the mouse on the middle of the button.
    void clickOn(const Button& button);

    RecordingGuide guide;
    RecordingHost host;

private:
    GamePieces thePieces;
    PlayerState player;
    ScreenDeck deck;
};

// The inventory key of a bundled rare cover.
std::string rareKey(const std::string& fileName);
// The path the game names a bundled rare cover by.
std::string rarePicture(const std::string& fileName);
