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
{
}

LevelEnd::~LevelEnd() = default;

void LevelEnd::checkLevelEnd()
{
    LevelState& level = board.level;
    if (!level.running)
        return;
    if (!board.falling.empty() && !board.pool.empty()) {
        traceLog().write("Timer: Checking for level end");
        if (scoreCard || !level.playing)
            return;
        if (crates.allFull())
            level.complete = true;
        return;
    }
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
    const int start = board.level.gameOver ? inventory.collectedCount : inventory.countBeforeLastAddition;
    scoreCard = std::make_unique<ScoreCard>(&board.engine, board.level.stats, start, inventory.collectedCount);
    board.level.playing = false;
    drag.stopDragging();
}

// A failed save is told in the log and the game goes on with the covers in
// memory.
void LevelEnd::addCratesToInventory()
{
    Inventory& inventory = board.player.getInventory();
    inventory.countBeforeLastAddition = inventory.collectedCount;
    if (inventory.albumCounts.empty()) {
        for (const char* key : {"pindle_firstCrate", "pindle_computer", "pindle_coolBoss"})
            say(key);
    }
    const bool noRareBefore = inventory.rareKeys.empty();
    for (const Crate* crate : crates.crates()) {
        for (const RecordHolder* holder : crate->getRecords()) {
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
    if (unlockPending) {
        announceUnlock();
        return;
    }
    LevelState& level = board.level;
    board.screen.leaveLevel();
    board.player.updateUnlockGoals();
    level.playing = true;
    columns.emptyBoxes();
    if (drag.getActiveHolder())
        drag.releaseDrag();
    records.clearFallingRecords();
    ++level.number;
    // The level of singles hands the game back; this screen goes.
    if (level.mode > 0) {
        board.gameFlow.endModeThreeGame();
        return;
    }
    if (advance)
        advanceLevel(false);
    else
        board.gameFlow.showInventory(false, unlocked, true);
}

void LevelEnd::announceUnlock()
{
    unlockPending = false;
    board.playing.markInventoryNextLevel();
    const std::string tip = "pindle_unlocked_" + UnlockGoals::instance().stageKey();
    if (scoreCard)
        scoreCard->announceUnlock([this, tip] { board.tutorial.showTip(tip); });
    board.timers.after(unlockAfterLevelMs, [this] { afterLevel(false, true); });
}

bool LevelEnd::advanceLevel(bool skip)
{
    if (board.level.gameOver) {
        board.screen.resetGame();
        board.screen.show();
        return true;
    }
    if (skip) {
        ++board.level.number;
        return true;
    }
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
    const auto delay = static_cast<std::uint32_t>(propertyInt("stats_bg_slideLength") + 100);
    board.timers.after(delay, [this] { afterLevel(false, false); });
}

void LevelEnd::gameOver()
{
    LevelState& level = board.level;
    if (level.gameOver)
        return;
    logLevel();
    gameLog.logGameOver();
    markGameOver();
    // Nothing is left to pause: a click leads on to the high scores.
    pauseButton.hideAndDisable();
    lessons.dropLessons();
    if (Guide* guide = board.application.getPindle())
        guide->clearQueue();
    say("pindle_gameOver");
    board.screen.setHeld(true);
    if (RecordHolder* held = drag.getActiveHolder()) {
        items.returnToPool(held);
        drag.releaseDrag();
    }
}

void LevelEnd::markGameOver()
{
    board.level.gameOver = true;
    board.level.running = false;
    board.level.playing = false;
}

// The profile may have changed since the last game.
void LevelEnd::startGameLog()
{
    gameLog = GameLog(board.player.getCurrentProfileName());
    gameLog.logGameStart();
}

void LevelEnd::onCrateRecordCounted()
{
    if (scoreCard && scoreCard->step())
        unlockPending = true;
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
    if (Guide* guide = board.application.getPindle())
        guide->say(resources().getString(key), false, false);
}
