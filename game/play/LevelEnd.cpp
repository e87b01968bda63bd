/*
 * Runs the end of each level and of the game. While a level runs, checkLevelEnd waits for the
 * falling list or the pool to empty. It then fades the music, logs the level, opens the score card
 * and empties the crates, whose completion calls afterLevel. afterLevel announces each newly
 * reached unlock stage, one per call, and calls itself again after each announcement until none is
 * pending. Only then does it leave for the next level, the inventory screen or the end of the
 * singles game. Unlock tips wait in a queue and each appears five seconds after being queued, or
 * all at once when the game is handed back.
 */
#include "game/play/LevelEnd.h"

#include "engine/DebugLog.h"
#include "engine/ResourceManager.h"
#include "engine/ui/Button.h"
#include "game/guide/TutorialManager.h"
#include "game/pieces/Cover.h"
#include "game/pieces/Crate.h"
#include "game/play/Board.h"
#include "game/play/CrateShelf.h"
#include "game/play/DragAndDrop.h"
#include "game/play/FallingRecords.h"
#include "game/play/ItemPool.h"
#include "game/play/LevelMusic.h"
#include "game/play/LevelState.h"
#include "game/play/RecordColumns.h"
#include "game/play/ScoreCard.h"
#include "game/play/ScreenStandard.h"
#include "game/play/TutorialPopups.h"
#include "shell/GameFlow.h"
#include "shell/Guide.h"
#include "shell/PlayingHost.h"
#include "shell/ScreenHost.h"
#include "state/PlayerState.h"
#include "state/UnlockGoals.h"

#include <stdexcept>

namespace {

constexpr std::uint32_t unlockAfterLevelMs = 4000;
constexpr std::uint32_t unlockTipMs = 5000;

}

LevelEnd::LevelEnd(Board& board, Button& pauseButton, CrateShelf& crates, RecordColumns& columns, ItemPool& items,
    DragAndDrop& drag, FallingRecords& records, LevelMusic& music, TutorialPopups& lessons)
    : board(board)
    , pauseButton(pauseButton)
    , crates(crates)
    , columns(columns)
    , items(items)
    , drag(drag)
    , records(records)
    , music(music)
    , lessons(lessons)
    , gameLog(board.player.getCurrentProfileName())
    , unlockTimers(board.engine)
{
}

LevelEnd::~LevelEnd() = default;

void LevelEnd::checkLevelEnd()
{
    LevelState& level = board.level;
    if (!level.running)
        return;
    // The level ends only once the falling list or the pool runs empty. Until then, a level still
    // in play with every crate full is only marked complete, which makes dealItem return null.
    if (!board.falling.empty() && !board.pool.empty()) {
        traceLog().write("Timer: Checking for level end");
        if (scoreCard || !level.playing)
            return;
        if (crates.allFull())
            level.complete = true;
        return;
    }
    // A lost game ends through gameOver, and an open score card means this level has already
    // ended, so neither case ends it twice.
    if (level.gameOver || scoreCard)
        return;
    music.fadeOutMusic();
    level.running = false;
    logLevel();
    openScoreCard();
    emptyCrates();
}

void LevelEnd::logLevel()
{
    gameLog.logLevel(board.level.stats, board.level.number, board.screen.getScore(),
        board.player.getInventory().collectedCount);
}

void LevelEnd::openScoreCard()
{
    pauseButton.hideAndDisable();
    if (!board.level.gameOver)
        addCratesToInventory();
    items.slideInPool();
    const Inventory& inventory = board.player.getInventory();
    // The card counts up from the total before this level's crates were added. After a game over
    // nothing was added, so it starts at the current total.
    const int start = board.level.gameOver ? inventory.collectedCount : inventory.countBeforeLastAddition;
    // The stage at the card's opening is the baseline that unlockPending compares the card's
    // reached stage against.
    announcedStage = UnlockGoals::instance().getStage();
    scoreCard = std::make_unique<ScoreCard>(&board.engine, board.level.stats, start, inventory.collectedCount);
    board.level.playing = false;
    drag.stopDragging();
}

// A failed save is told in the log and the game goes on with the covers in
// memory.
void LevelEnd::addCratesToInventory()
{
    Inventory& inventory = board.player.getInventory();
    // This is recorded before adding, so the score card can count up from it.
    inventory.countBeforeLastAddition = inventory.collectedCount;
    // When no album has been counted yet, the guide says its three first-crate lines.
    if (inventory.albumCounts.empty()) {
        for (const char* key : {"pindle_firstCrate", "pindle_computer", "pindle_coolBoss"})
            say(key);
    }
    const bool noRareBefore = inventory.rareKeys.empty();
    for (const Crate* crate : crates.crates()) {
        for (const RecordHolder* holder : crate->getRecords()) {
            // Holders that are not Covers add nothing to the inventory.
            const auto* cover = dynamic_cast<const Cover*>(holder);
            if (cover)
                inventory.addCover(inventoryKey(cover->genreName(), cover->artist(), cover->album(),
                    cover->thirdField()), cover->isSpecial());
        }
    }
    try {
        board.player.saveInventory();
    } catch (const std::runtime_error& error) {
        mainLog().writeString(error.what());
    }
    // The first-rare lines come only when this level's crates brought the first rare key.
    if (noRareBefore && !inventory.rareKeys.empty()) {
        say("pindle_firstRare");
        say("pindle_firstRare2");
    }
}

void LevelEnd::emptyCrates()
{
    crates.emptyCrates([this] { afterLevel(false, false); });
}

void LevelEnd::afterLevel(bool advance, bool unlocked)
{
    // Each pending stage is announced on its own, and afterLevel runs again 4000 ms later. From
    // baseline 2 with stage 4 reached, stage 3 is announced, then stage 4, and only the third call
    // moves on.
    if (unlockPending()) {
        announceUnlock();
        return;
    }
    leaveForNextLevel();
    // The level of singles hands the game back; this screen goes.
    if (board.level.mode > 0) {
        // Queued tips are shown at once, before the game flow takes over.
        tellUnlocksNow();
        board.gameFlow.endModeThreeGame();
        return;
    }
    if (advance)
        startNextLevelNow();
    else
        board.gameFlow.showInventory(false, unlocked, true);
}

void LevelEnd::leaveForNextLevel()
{
    LevelState& level = board.level;
    board.screen.leaveLevel();
    board.player.updateUnlockGoals();
    level.playing = true;
    columns.emptyBoxes();
    if (drag.getActiveHolder())
        drag.releaseDrag();
    records.clearFallingRecords();
    // The level number goes up last, after the board is cleared.
    ++level.number;
}

// As the inventory screen's next-level button starts it, on the shown
// screen: unless a bonus round takes its place.
void LevelEnd::startNextLevelNow()
{
    // When a bonus round takes the level's place, the score card is kept.
    if (!advanceLevel(false))
        return;
    deleteScoreCard();
    board.screen.resetForLevel(0);
}

// The levels passed over add their crates as if they had been played.
void LevelEnd::skipLevels(int count)
{
    // The loop runs count minus one times and afterLevel leaves once more. So count 3 moves the
    // level on by three, with two crate preparations, unless a pending unlock makes afterLevel
    // announce it instead.
    for (int skipped = 1; skipped < count; ++skipped) {
        leaveForNextLevel();
        crates.prepareCrates();
    }
    afterLevel(true, false);
}

bool LevelEnd::unlockPending() const
{
    // Without a score card, no unlock is pending.
    return scoreCard && scoreCard->reachedStage() > announcedStage;
}

// One stage at a time; the next one, if any, after this one's time.
void LevelEnd::announceUnlock()
{
    ++announcedStage;
    board.playing.markInventoryNextLevel();
    scoreCard->announceUnlock(announcedStage);
    tellUnlockLater("pindle_unlocked_" + UnlockGoals::keyOf(announcedStage - 1));
    board.timers.after(unlockAfterLevelMs, [this] { afterLevel(false, true); });
}

void LevelEnd::tellUnlockLater(const std::string& tipKey)
{
    untoldUnlocks.push_back(tipKey);
    // Each tip starts its own 5000 ms timer. Since every timer shows the queue's front, tips
    // appear in the order they were queued.
    unlockTimers.after(unlockTipMs, [this] { tellNextUnlock(); });
}

void LevelEnd::tellNextUnlock()
{
    // The queue holds one tip per live timer, because tellUnlocksNow and dropUnlockTips cancel the
    // timers whenever they empty it.
    const std::string tipKey = untoldUnlocks.front();
    untoldUnlocks.pop_front();
    board.tutorial.showTip(tipKey);
}

void LevelEnd::tellUnlocksNow()
{
    unlockTimers.cancelAll();
    while (!untoldUnlocks.empty())
        tellNextUnlock();
}

void LevelEnd::holdUnlockTips()
{
    unlockTimers.hold();
}

void LevelEnd::resumeUnlockTips()
{
    unlockTimers.resume();
}

void LevelEnd::dropUnlockTips()
{
    unlockTimers.cancelAll();
    untoldUnlocks.clear();
}

bool LevelEnd::advanceLevel(bool skip)
{
    // After a game over the game is reset rather than advanced, and the caller goes on.
    if (board.level.gameOver) {
        board.screen.resetGame();
        board.screen.show();
        return true;
    }
    if (skip) {
        // Skipping only counts the level up; no bonus round is checked.
        ++board.level.number;
        return true;
    }
    // A level whose number matches any of the three bonus levels starts mini game 1 instead of
    // showing the screen, and the method returns false.
    for (const char* key : {"bonusLevel_1", "bonusLevel_2", "bonusLevel_3"}) {
        if (board.level.number == propertyInt(key)) {
            board.gameFlow.startMiniGame(1);
            return false;
        }
    }
    board.screen.show();
    return true;
}

void LevelEnd::endLevelNow()
{
    board.level.running = false;
    openScoreCard();
    // Unlike checkLevelEnd, there is no music fade, log or crate emptying. The card opens, and
    // afterLevel follows once stats_bg_slideLength plus 100 ms have passed.
    const auto delay = static_cast<std::uint32_t>(propertyInt("stats_bg_slideLength") + 100);
    board.timers.after(delay, [this] { afterLevel(false, false); });
}

void LevelEnd::gameOver()
{
    LevelState& level = board.level;
    // Calling it again after a game over does nothing.
    if (level.gameOver)
        return;
    logLevel();
    // Lost in the level of singles, the game's own log ends the game, as
    // it began it.
    if (level.mode == 0)
        gameLog.logGameOver();
    setGameOver();
    // Nothing is left to pause: a click leads on to the high scores.
    pauseButton.hideAndDisable();
    lessons.dropLessons();
    if (Guide* guide = board.application.getPindle())
        guide->clearQueue();
    say("pindle_gameOver");
    // The held item goes back to a pool slot before the drag is released.
    board.screen.setHeld(true);
    if (RecordHolder* held = drag.getActiveHolder()) {
        items.returnToPool(held);
        drag.releaseDrag();
    }
}

void LevelEnd::markGameOver()
{
    if (board.level.gameOver)
        return;
    // Unlike gameOver, the game's end is logged whatever the mode, and nothing on screen changes.
    gameLog.logGameOver();
    setGameOver();
}

void LevelEnd::setGameOver()
{
    board.level.gameOver = true;
    board.level.running = false;
    board.level.playing = false;
}

// The profile may have changed since the last game. The level of singles
// is a level of the game in play: its levels go into the same log, and no
// game starts there.
void LevelEnd::startGameLog()
{
    // The GameLog constructor throws std::runtime_error when the log folder cannot be made, and
    // this call lets it through.
    gameLog = GameLog(board.player.getCurrentProfileName());
    if (board.level.mode == 0)
        gameLog.logGameStart();
}

void LevelEnd::onCrateRecordCounted()
{
    if (scoreCard)
        scoreCard->step();
}

void LevelEnd::hideScoreCard()
{
    if (scoreCard)
        scoreCard->hide();
}

void LevelEnd::deleteScoreCard()
{
    scoreCard.reset();
}

void LevelEnd::say(const std::string& key)
{
    // Without a guide, nothing is said.
    if (Guide* guide = board.application.getPindle())
        guide->say(resources().getString(key), false, false);
}
