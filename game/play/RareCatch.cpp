/*
 * Runs the celebration of a caught rare record. catchRareRecord files the cover in the collection,
 * shows the rare overlay and stops play. Timers on the board's clock then slide the cover to the
 * overlay's middle, open the inventory screen, fade the cover and finally delete it. When its time
 * is up the overlay is handed to the playing screen. finishRareCatch cuts everything short, and
 * resumeAfterRareCatch lets records move again unless the game is over or the score card is up.
 */
#include "game/play/RareCatch.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/pieces/Cover.h"
#include "game/pieces/Record.h"
#include "game/play/Board.h"
#include "game/play/ItemPool.h"
#include "game/play/LevelEnd.h"
#include "game/play/LevelState.h"
#include "game/play/ScreenStandard.h"
#include "shell/GameFlow.h"
#include "shell/PlayingHost.h"
#include "state/PlayerState.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr int rareOverlayAbove = 13;
constexpr float rareFadeSpeed = 2;
constexpr float rareCoverSlideMs = 1100;
// All three times count from the same moment, since each timer is set in celebrateRareCover: the
// inventory at 2 s, the cover's fade at 3.5 s, its deletion at 4.5 s.
constexpr std::uint32_t rareInventoryMs = 2000;
constexpr std::uint32_t rareRevealMs = 3500;
constexpr std::uint32_t rareCoverGoneMs = 4500;

}

RareCatch::RareCatch(Board& board, ItemPool& items, LevelEnd& ending)
    : board(board)
    , items(items)
    , ending(ending)
    , rareTimers(board.timers)
{
}

RareCatch::~RareCatch()
{
    endRareCelebration();
}

void RareCatch::catchRareRecord(RecordHolder* holder)
{
    // Only a Cover is celebrated; any other holder is ignored and play goes on.
    auto* cover = dynamic_cast<Cover*>(holder);
    if (!cover)
        return;
    // Taken out of the pool first, so the pool no longer lists it.
    items.removeFromPoolList(cover);
    cover->hideHalo();
    cover->setReady(false);
    addRareToInventory(*cover);
    board.playing.resetRecordToFind();
    board.playing.playRareChimes();
    board.playing.concealFoundRareRecord();
    showRareOverlay();
    celebrateRareCover(cover);
    // The record is scheduled for clean-up and detached, so the cover no longer points to it.
    if (Record* record = cover->getRecord()) {
        board.screen.scheduleRecordCleanUp(false, record);
        cover->clearRecord();
    }
    // Set last; records stay still until resumeAfterRareCatch.
    board.level.playing = false;
}

// In the collection and in its file at once: the album is the player's even
// when the game ends in the middle of the celebration.
void RareCatch::addRareToInventory(const Cover& cover)
{
    board.player.getInventory().addCover(
        inventoryKey(cover.genreName(), cover.artist(), cover.album(), cover.thirdField()), true);
    // A failed save is only logged: the cover stays in the collection and play goes on.
    try {
        board.player.saveInventory();
    } catch (const std::runtime_error& error) {
        mainLog().writeString(error.what());
    }
}

// The application takes the overlay away when its time is up.
void RareCatch::showRareOverlay()
{
    // The old overlay goes first, so only one is shown.
    rareOverlay.reset();
    rareOverlay = engineOwned(&board.engine, board.engine.addSpriteByKey("rare"));
    rareOverlay->setPosition(propertyIntAsFloat("rare_x"), propertyIntAsFloat("rare_y"));
    rareOverlay->setZ(propertyInt("z_overlay") + rareOverlayAbove);
    rareOverlay->setColour(transparentWhite);
    rareOverlay->fadeTo(white, rareFadeSpeed);
    // Stays false until resumeAfterRareCatch.
    readyForTip = false;
    rareTimers.after(static_cast<std::uint32_t>(propertyInt("rare_length")), [this] {
        // The release hands the overlay to the playing screen and empties rareOverlay, so a later
        // finishRareCatch no longer resumes play itself.
        board.playing.onRareOverlayDone(rareOverlay.release());
    });
}

// The cover flies to the middle of the overlay and fades; the inventory
// screen shows the new rare record meanwhile.
void RareCatch::celebrateRareCover(Cover* cover)
{
    // Any earlier celebration ends first, so only one cover is celebrated and the earlier one is
    // deleted.
    endRareCelebration();
    rareCover = cover;
    cover->releaseGenreIcon();
    // On the overlay's layer, so the cover draws at its depth.
    cover->setZ(rareOverlay->getZ());
    const Sprite* picture = cover->getSprite();
    // Centred on the overlay: with an overlay 400 wide and a picture 100 wide, x is rare_x + 200 -
    // 50 = rare_x + 150.
    cover->slideOver(propertyIntAsFloat("rare_x") + rareOverlay->getWidth() / 2 - picture->getWidth() / 2,
        propertyIntAsFloat("rare_y") + static_cast<float>(rareOverlay->getHeight()) / 2
            - static_cast<float>(picture->getHeight()) / 2,
        rareCoverSlideMs);
    rareTimers.after(rareInventoryMs, [this] { board.gameFlow.showInventory(true, false, false); });
    rareTimers.after(rareRevealMs, [this] {
        // rareCover is null by then if the celebration has already ended.
        if (rareCover)
            rareCover->fadeTo(transparentWhite, rareFadeSpeed);
    });
    rareTimers.after(rareCoverGoneMs, [this] { endRareCelebration(); });
}

// The caught record goes with its cover when its own clean-up has not come
// yet.
void RareCatch::endRareCelebration()
{
    if (!rareCover)
        return;
    // Iterates over a copy because deleteRecord may change board.falling during the loop.
    for (Record* record : std::vector<Record*>(board.falling.begin(), board.falling.end()))
        if (record->getCover() == rareCover)
            board.screen.deleteRecord(record);
    delete rareCover;
    rareCover = nullptr;
}

void RareCatch::finishRareCatch()
{
    // Cancelled first, so no pending step runs on an ended catch.
    rareTimers.cancelAll();
    // Play is resumed here only while the overlay is still held.
    if (rareOverlay) {
        rareOverlay.reset();
        resumeAfterRareCatch();
    }
    endRareCelebration();
}

void RareCatch::resumeAfterRareCatch()
{
    readyForTip = true;
    // Records move again only while the game is not over and no score card is open.
    if (!board.level.gameOver && !ending.getScoreCard())
        board.level.playing = true;
}
