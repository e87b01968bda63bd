#include "app/GameFlowControl.h"

#include "app/FrameClock.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/collection/RareRecordsDisplay.h"
#include "game/collection/ScreenInventory.h"
#include "game/play/ScreenMemory.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenInGameMenu.h"
#include "menus/ScreenSplash.h"
#include "shell/Guide.h"
#include "shell/MenuFlow.h"
#include "shell/ScreenDeck.h"
#include "shell/ScreenHost.h"
#include "state/PlayerState.h"

GameFlowControl::GameFlowControl(Engine& engine, ScreenDeck& screens, PlayerState& player, FrameClock& clock,
    ScreenHost& host, MenuFlow& menus)
    : engine(engine)
    , screens(screens)
    , player(player)
    , clock(clock)
    , host(host)
    , menus(menus)
{
}

ScreenStandard* GameFlowControl::gameScreen() const
{
    return screens.find<ScreenStandard>();
}

ScreenStandard* GameFlowControl::singlesLevel() const
{
    return screens.findSecond<ScreenStandard>();
}

ScreenStandard* GameFlowControl::playedGame() const
{
    ScreenStandard* singles = singlesLevel();
    return singles ? singles : gameScreen();
}

void GameFlowControl::switchToPlayedGame()
{
    if (singlesLevel())
        screens.switchToSecond<ScreenStandard>();
    else
        screens.switchTo<ScreenStandard>();
}

ScreenStandard* GameFlowControl::shownPlayedGame() const
{
    ScreenStandard* game = playedGame();
    return game && game->isShown() ? game : nullptr;
}

ScreenCover* GameFlowControl::runningGameScreen() const
{
    Screen* current = screens.getCurrent();
    if (!current || !current->isGameScreen() || current->isPaused() || current->isHeld())
        return nullptr;
    return static_cast<ScreenCover*>(current);
}

// Resuming pushes the timers back: the round's turning covers wait.
bool GameFlowControl::isGamePaused() const
{
    const Screen* game = playedGame();
    const Screen* round = screens.find<ScreenMemory>();
    return (game && game->isPaused()) || (round && round->isPaused());
}

// Saved with the inventory's next save.
void GameFlowControl::startFirstGame()
{
    leaveMainMenu();
    player.getInventory().flags["playedBefore"] = true;
    ScreenStandard& game = screens.switchTo<ScreenStandard>();
    const int prize = nextPrize;
    game.fadeInWith([&game, prize] { game.resetForLevel(prize); });
}

void GameFlowControl::leaveMainMenu()
{
    if (ScreenSplash* splash = screens.find<ScreenSplash>()) {
        splash->fadeOutTitleMusic();
        splash->hide();
    }
}

// The kept inventory screen becomes the chosen profile's too: its shelf
// shows that profile's rare records, and nothing is looked for until its
// next pick.
void GameFlowControl::startAnew()
{
    if (ScreenStandard* game = gameScreen()) {
        game->setPassGuideClick(false);
        game->resetGame();
    }
    ScreenInventory* inventory = screens.find<ScreenInventory>();
    if (inventory && inventory->getRareRecordsDisplay())
        inventory->resetRecordToFind();
}

void GameFlowControl::passGuideClickToGame()
{
    ScreenStandard* game = playedGame();
    if (!game || screens.getCurrent() != game || !game->passesGuideClick())
        return;
    game->setHeld(false);
    game->onMouseDown();
}

// The in-game menu over the paused game; a game that cannot pause now
// shows no menu either.
void GameFlowControl::pauseGame()
{
    if (ScreenStandard* game = playedGame()) {
        if (!game->canPause())
            return;
        game->pause();
    }
    screens.switchTo<ScreenInGameMenu>();
}

void GameFlowControl::onShuffle()
{
    if (ScreenStandard* game = playedGame())
        game->shuffleCovers();
}

// Between levels, or over a running level (the overlay, after a rare
// catch): its next-level button leads on either way, into the next level or
// back into the running one. The level's score card goes as the inventory
// screen comes: its place on the right is the record to look for's.
void GameFlowControl::showInventory(bool overlay, bool hideCheckButton, bool withTip)
{
    inventoryOverlay = overlay;
    if (ScreenStandard* game = playedGame()) {
        game->fadeOut();
        game->hideScoreCard();
    }
    ScreenInventory& inventory = screens.switchTo<ScreenInventory>();
    // Over a running level, its next-level button waits for the rare
    // record's reveal.
    inventory.showButtons(!overlay || !inventory.isRevealPending());
    inventory.fadeIn();
    if (hideCheckButton)
        inventory.hideDetailsButton();
    inventory.createRareRecordsDisplay();
    if (withTip)
        inventory.showTip();
}

// The memory round (kind 1) or the level of singles (kind 2) over the
// hidden playing screen, with its score; one bonus round at a time. The
// level of singles begins as the game's levels do, once it has faded in.
// The shipped levels lead only to the memory round.
void GameFlowControl::startMiniGame(int kind)
{
    ScreenStandard* game = gameScreen();
    if ((kind != 1 && kind != 2) || !game || screens.find<ScreenMemory>() || singlesLevel()) {
        mainLog().writeString("No bonus round of kind " + std::to_string(kind) + " started");
        return;
    }
    game->hide();
    game->hideScoreCard();
    if (kind == 1) {
        ScreenMemory& round = screens.switchTo<ScreenMemory>(game->crates());
        round.setScore(game->getScore());
        return;
    }
    ScreenStandard& singles = screens.switchToSecond<ScreenStandard>(ScreenStandard::singlesMode);
    singles.setScore(game->getScore());
    singles.fadeInWith([&singles] { singles.resetForLevel(0); });
}

// Called by the round's own timer: the round goes once the pass is over.
// The level waits for the guide's page on the round's end, when there is
// one to read.
void GameFlowControl::endMemoryGame(int prize)
{
    nextPrize = prize;
    ScreenStandard* game = gameScreen();
    if (ScreenMemory* round = screens.find<ScreenMemory>())
        game->setScore(round->getScore());
    screens.discard<ScreenMemory>();
    game->advanceLevel(true);
    Guide* guide = host.getPindle();
    if (guide)
        guide->goAway();
    if (propertyInt("cheat_ignorePindle") == 0 && guide && guide->hasPages())
        game->setHeld(true);
    playGame(false);
}

// Called by the level's own timer: the level goes once the pass is over.
void GameFlowControl::endModeThreeGame()
{
    if (!singlesLevel())
        return;
    closeSinglesLevel();
    showGame();
}

void GameFlowControl::closeSinglesLevel()
{
    ScreenStandard* singles = singlesLevel();
    if (!singles)
        return;
    if (ScreenStandard* game = gameScreen()) {
        game->setScore(singles->getScore());
        if (singles->isGameOver())
            game->markGameOver();
    }
    screens.discardSecond();
}

// The score card of the level before the bonus goes; the game fades in (it
// faded out for the inventory screen) and then sets up its level.
void GameFlowControl::showGame()
{
    ScreenStandard& game = screens.switchTo<ScreenStandard>();
    game.deleteScoreCard();
    game.fadeInWith([&game] { game.resetForLevel(0); });
}

// From the inventory screen back into the running level it was shown over
// (with one new item), back into the level left for the main menu, into the
// next level, or into the bonus round that takes the next level's place.
// Played again, the game holds for its guide as it did before any trip to
// the main menu.
void GameFlowControl::playGame(bool dismissGuide)
{
    if (ScreenInventory* inventory = screens.find<ScreenInventory>())
        inventory->fadeOut();
    ScreenStandard* game = gameScreen();
    const int prize = nextPrize;
    if (inventoryOverlay && game) {
        inventoryOverlay = false;
        ScreenStandard* played = playedGame();
        switchToPlayedGame();
        played->dealItem(played->isSinglesLevel(), 0, true, false, false);
        played->fadeIn();
    } else if (!game) {
        ScreenStandard& made = screens.switchTo<ScreenStandard>();
        made.fadeInWith([&made, prize] { made.resetForLevel(prize); });
    } else {
        game->setPassGuideClick(false);
        if (game->hasLevelToComeBackTo()) {
            screens.switchTo<ScreenStandard>();
            game->fadeInWith([game] { game->comeBackToLevel(); });
        } else if (game->advanceLevel(false)) {
            screens.switchTo<ScreenStandard>();
            game->deleteScoreCard();
            game->fadeInWith([game, prize] { game->resetForLevel(prize); });
        } else if (ScreenMemory* round = screens.find<ScreenMemory>()) {
            round->fadeIn();
        }
        nextPrize = 0;
    }
    if (dismissGuide)
        dismissTheGuide();
}

void GameFlowControl::onNextLevel()
{
    playGame(true);
}

void GameFlowControl::dismissTheGuide()
{
    Guide* guide = host.getPindle();
    if (!guide)
        return;
    const bool keepPages = guide->isKeepingPages();
    guide->clearQueue();
    if (!keepPages)
        guide->nextPage();
}

// Without a game (nothing can pause then) the main menu takes over.
void GameFlowControl::resumeGame()
{
    if (ScreenInGameMenu* menu = screens.find<ScreenInGameMenu>())
        menu->hide();
    ScreenStandard* game = playedGame();
    if (!game) {
        menus.showSplash();
        return;
    }
    game->resume();
    switchToPlayedGame();
}

// The guide leaves and the game stops where it is, kept for the next Play,
// which goes on with it from the inventory screen, back into the level
// left. Its pool stays in place for that (hidden with the screen at once,
// it was never seen to slide away). A level of singles left so goes, its
// score back in the game.
void GameFlowControl::quitToMainMenu()
{
    dismissTheGuide();
    if (ScreenStandard* game = playedGame()) {
        game->cancelLevelIntro();
        game->stopMusic();
        game->removeTutorialPopup();
        game->setPassGuideClick(true);
        game->releaseDrag();
        game->leaveForMainMenu();
        game->hide();
    }
    closeSinglesLevel();
    menus.showSplash();
}

void GameFlowControl::resetFrameClock()
{
    clock.reset();
}

bool GameFlowControl::isGameReadyForTip() const
{
    ScreenStandard* game = playedGame();
    return !game || screens.getCurrent() != game || game->isReadyForTip();
}

void GameFlowControl::onRareOverlayDone(Sprite* overlay)
{
    engine.removeSprite(overlay);
    if (ScreenStandard* game = playedGame())
        game->resumeAfterRareCatch();
}

std::string GameFlowControl::getRecordToFindName() const
{
    const ScreenInventory* inventory = screens.find<ScreenInventory>();
    return inventory ? inventory->recordToFindName() : "";
}

void GameFlowControl::resetRecordToFind()
{
    if (ScreenInventory* inventory = screens.find<ScreenInventory>())
        inventory->resetRecordToFind();
}

void GameFlowControl::concealFoundRareRecord()
{
    const ScreenInventory* inventory = screens.find<ScreenInventory>();
    if (RareRecordsDisplay* shelf = inventory ? inventory->getRareRecordsDisplay() : nullptr)
        shelf->concealFound();
}

void GameFlowControl::playRareChimes()
{
    if (ScreenInventory* inventory = screens.find<ScreenInventory>())
        inventory->playRareChimes();
}

void GameFlowControl::markInventoryNextLevel()
{
    if (ScreenInventory* inventory = screens.find<ScreenInventory>())
        inventory->skipNextTip();
}
