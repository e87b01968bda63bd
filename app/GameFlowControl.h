#pragma once

#include "shell/GameFlow.h"
#include "shell/PlayingHost.h"

#include <string>

class Engine;
class FrameClock;
class MenuFlow;
class PlayerState;
class ScreenCover;
class ScreenDeck;
class ScreenHost;
class ScreenStandard;
class Sprite;

// The flow of a game around its playing screen: the first level, the
// inventory screen between levels, the next level, the bonus rounds in its
// place (the memory round and the level of singles), the pause with the
// in-game menu and the way back to the main menu. It answers what the
// playing screens ask about the game in play, and passes the rare catch on
// to the inventory screen. It keeps the last bonus round's prize and
// whether the inventory screen was shown over a running level; the screens
// are the deck's.
class GameFlowControl final : public GameFlow, public PlayingHost {
public:
    GameFlowControl(Engine& engine, ScreenDeck& screens, PlayerState& player, FrameClock& clock, ScreenHost& host,
        MenuFlow& menus);

    // A first-time player's first level: the game screen fades in, then
    // sets up its level.
    void startFirstGame();
    // Its title music fades and it hides.
    void leaveMainMenu();
    // The kept game, and the kept inventory screen, start anew for a newly
    // chosen profile.
    void startAnew();
    // He stops speaking and leaves, unless he was told to keep his pages.
    void dismissTheGuide();
    // The game's next level after the level of singles.
    void showGame();
    // The level of singles goes once the pass is over (its own timer may be
    // running); its score goes back into the game, and so does a loss.
    void closeSinglesLevel();
    // Once the player has left a game for the main menu, and until he plays
    // it again, a press on the guide's OK button over that game reaches it
    // as well.
    void passGuideClickToGame();

    // The playing screen of the main game; null until the first game.
    ScreenStandard* gameScreen() const;
    // The playing screen in play: the level of singles' while there is
    // one, else the game's.
    ScreenStandard* playedGame() const;
    // The playing screen in play while it shows, else null.
    ScreenStandard* shownPlayedGame() const;
    // The current screen when it is a playing screen that runs (neither
    // paused nor held); else null.
    ScreenCover* runningGameScreen() const;
    // The game in play, or the memory round over it, is paused.
    bool isGamePaused() const;

    void playGame(bool dismissGuide) override;
    void onNextLevel() override;
    void showInventory(bool overlay, bool hideCheckButton, bool withTip) override;
    void startMiniGame(int kind) override;
    void endMemoryGame(int prize) override;
    void endModeThreeGame() override;
    void pauseGame() override;
    void resumeGame() override;
    void quitToMainMenu() override;

    void resetFrameClock() override;
    void onShuffle() override;
    bool isGameReadyForTip() const override;
    void onRareOverlayDone(Sprite* overlay) override;
    // The inventory screen's record to look for, shelf and tip; each does
    // nothing until the inventory screen exists.
    std::string getRecordToFindName() const override;
    void resetRecordToFind() override;
    void concealFoundRareRecord() override;
    void playRareChimes() override;
    void markInventoryNextLevel() override;

private:
    // The level of singles' playing screen while it runs, else null.
    ScreenStandard* singlesLevel() const;
    // The played game becomes current and shows.
    void switchToPlayedGame();

    Engine& engine;
    ScreenDeck& screens;
    PlayerState& player;
    FrameClock& clock;
    ScreenHost& host;
    MenuFlow& menus;
    // The last bonus round's prize, for the next level's set-up.
    int nextPrize = 0;
    // The inventory screen was shown over a running level.
    bool inventoryOverlay = false;
};
