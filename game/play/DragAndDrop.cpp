/*
 * Carries the player's hand through a level: a press picks an item of the pool up, the pointer
 * carries it, and a release or a second click drops it back into the pool, onto a crate of its
 * genre or into a column's box. The hand is kept in activeHolder and dragging; swallowNextRelease
 * carries a click-placement over to the release that follows it, and autoCrateOn says whether
 * caught covers are crated by themselves. A cleaner dropped in a box clears its column and is
 * deleted. Crating scores, counts the cover, hands it to the CrateShelf and deals a new item.
 */
#include "game/play/DragAndDrop.h"

#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/Crate.h"
#include "game/pieces/Record.h"
#include "game/play/Board.h"
#include "game/play/CrateShelf.h"
#include "game/play/FallingRecords.h"
#include "game/play/ItemPool.h"
#include "game/play/LevelSounds.h"
#include "game/play/LevelState.h"
#include "game/play/RecordColumns.h"
#include "game/play/ScreenStandard.h"
#include "game/play/TutorialPopups.h"

#include <algorithm>

namespace {

constexpr int autoCrateEasing = -2;

// A developer property: while it is nonzero, pool covers go straight to their crate when picked
// up, any crate takes any genre, a cover needs no record to be filed, and the slide to the crate
// takes no time.
bool autoMatch()
{
    return propertyInt("cheat_autoMatch") != 0;
}

// Minus one for an item that is not a Cover or has no genre icon; dropOnCrate refuses such items.
int genreOf(const RecordHolder& holder)
{
    const auto* cover = dynamic_cast<const Cover*>(&holder);
    return cover && cover->getGenreIcon() ? cover->getGenreIcon()->getGenre() : -1;
}

}

DragAndDrop::DragAndDrop(Board& board, ItemPool& items, RecordColumns& columns, CrateShelf& crates,
    TutorialPopups& lessons, FallingRecords& records)
    : board(board)
    , items(items)
    , columns(columns)
    , crates(crates)
    , lessons(lessons)
    , records(records)
{
}

// False leaves the press free for other uses, such as clicking a falling record.
bool DragAndDrop::pickUpAt(int x, int y)
{
    RecordHolder* holder = board.screen.controlAt(x, y);
    if (!holder || !pickable(holder))
        return false;
    pickUp(holder);
    return true;
}

bool DragAndDrop::pickable(RecordHolder* holder) const
{
    // autoCrate clears readiness while a cover slides to its crate, so a cover cannot be grabbed
    // in mid-slide.
    if (!lessons.allowsPickUp(*holder) || !holder->isReady() || !holder->isVisible())
        return false;
    if (!columns.isInBox(holder) || holder->hasRecord())
        return true;
    // An empty item in a box cannot be taken while a record lands on it.
    return std::none_of(board.falling.begin(), board.falling.end(), [holder](const Record* record) {
        return !record->isShattered() && holder->overlaps(record->getVinyl());
    });
}

void DragAndDrop::pickUp(RecordHolder* holder)
{
    // A clock is started where it stands and never enters the hand.
    if (holder->isClock()) {
        holder->activate();
        lessons.clockUsed();
        return;
    }
    board.sounds.clickCover->play();
    // Turntables, cleaners and rare covers still go to the hand under autoMatch; only plain pool
    // covers skip it.
    if (autoMatch() && holder->isPoolItem() && !holder->isTurntable() && !holder->isCleaner()
        && !holder->isSpecial()) {
        items.removeFromSlots(holder);
        autoCrate(holder);
        return;
    }
    startDrag(holder);
}

// The item jumps under the pointer at once.
void DragAndDrop::startDrag(RecordHolder* holder)
{
    activeHolder = holder;
    holder->setZ(propertyInt("z_activeRecordHolder"));
    holder->stopSliding();
    const platform::Point mouse = board.engine.getMousePosition();
    board.screen.onMouseMove(mouse.x, mouse.y);
    // The item leaves its box as it is taken, so the column below reads as empty while it is held.
    items.removeFromBoxes(holder);
    items.removeFromSlots(holder);
    dragging = true;
}

void DragAndDrop::switchDrag(RecordHolder* holder)
{
    // The placed item is let go before the displaced one is raised, so both are never held at
    // once.
    endDrag();
    if (holder)
        startDrag(holder);
}

void DragAndDrop::endDrag()
{
    // Taken before the hand is cleared so that it can still be passed to moveToBack.
    RecordHolder* held = activeHolder;
    activeHolder = nullptr;
    dragging = false;
    items.moveToBack(held);
}

void DragAndDrop::releaseDrag()
{
    endDrag();
    items.restackCovers();
}

void DragAndDrop::dropItem(int x, int y, bool byClick)
{
    RecordHolder* item = activeHolder;
    if (!item)
        return;
    // The pool area is tested first: an item dropped over it goes back whatever lies under the
    // pointer.
    if (item->intersectsRect(propertyFloat("coverPool_left"), propertyFloat("coverPool_top"),
            propertyFloat("coverPool_right"), propertyFloat("coverPool_bottom"))) {
        items.returnToPool(item);
        endDrag();
        board.sounds.cardSound->play();
        return;
    }
    // Crates come before boxes; dropOnCrate looks at the pointer here.
    if (dropOnCrate(item, true))
        return;
    const int boxIndex = columns.boxAt(x, y, *item, lessons.dragLessonShowing());
    if (boxIndex < 0)
        return;
    // The cleaner's lesson wants a raised box; elsewhere the cleaner stays
    // in the hand and the box keeps what it holds.
    if (item->isCleaner() && lessons.cleanerLessonShowing() && !columns.isAboveCoverBox(boxIndex))
        return;
    CoverBox* box = columns.getBoxes()[static_cast<std::size_t>(boxIndex)];
    // setCover hands back the item that stood in the box, or null for an empty box.
    RecordHolder* old = box->setCover(item);
    if (item->isCleaner()) {
        useCleaner(item, boxIndex, old);
        return;
    }
    if (item->isTurntable()) {
        item->setPosition(item->getX() - propertyFloat("turntableOffset_x"),
            item->getY() - propertyFloat("turntableOffset_y"));
        lessons.turntablePlaced();
    }
    // Nonzero slideReplacements sends the displaced item back to the pool and empties the hand;
    // zero swaps it into the hand, so a drop onto a full box trades places.
    if (propertyInt("slideReplacements") != 0) {
        if (old)
            items.returnToPool(old);
        endDrag();
    } else {
        switchDrag(old);
    }
    items.restackCovers();
    board.sounds.dropCover->play();
    // The flag lets swallowsRelease report, once, the release that follows the placing click.
    if (byClick)
        swallowNextRelease = true;
    lessons.coverPlaced();
}

void DragAndDrop::useCleaner(RecordHolder* cleaner, int boxIndex, RecordHolder* old)
{
    lessons.cleanerUsed();
    // The column's x comes from the box index; a platinum cleaner uses the platinum clean.
    const int x = RecordColumns::columnX(boxIndex);
    if (cleaner->isPlatinum())
        columns.cleanColumnPlatinum(x, boxIndex);
    else
        columns.cleanColumn(x, boxIndex);
    board.sounds.goldMatch->play();
    // The flash stands where the cleaner stood and goes away after blinking like a broken record.
    Sprite* effect = board.engine.addSpriteByKey("cleaner");
    effect->setPosition(cleaner->getX(), cleaner->getY());
    effect->setZ(cleaner->getZ());
    columns.markBrokenRecord(effect);
    columns.removeAfterBlink(effect);
    CoverBox* box = columns.getBoxes()[static_cast<std::size_t>(boxIndex)];
    // The cleaner leaves the box before the old item can take its place.
    box->takeCover();
    // The item that stood in the box goes back in, or back to the pool.
    if (old && propertyInt("slideReplacements") == 0)
        box->setCover(old);
    // Out of the pool, its slot and the hand, and used up.
    items.removeFromPoolList(cleaner);
    delete cleaner;
    items.dealItem(false, 0, true, false, false);
    if (old && propertyInt("slideReplacements") != 0)
        items.returnToPool(old);
}

bool DragAndDrop::dropOnCrate(RecordHolder* holder, bool atPointer)
{
    // Outside autoMatch only a cover holding its record may be filed.
    if (!holder->isPoolItem() || (!holder->hasRecord() && !autoMatch()))
        return false;
    const int genre = genreOf(*holder);
    if (genre < 0)
        return false;
    const platform::Point mouse = board.engine.getMousePosition();
    Crate* target = nullptr;
    for (Crate* crate : crates.crates()) {
        const bool genreFits = autoMatch() || crate->getGenre() == genre;
        // At the pointer the crate must contain the mouse point; when crating by itself the
        // cover's sprite must overlap the crate. The first crate that fits wins.
        const bool placed = atPointer ? crate->containsPoint(mouse.x, mouse.y, mouse.x, mouse.y)
                                      : crate->overlaps(holder->getSprite());
        if (genreFits && placed) {
            target = crate;
            break;
        }
    }
    if (!target)
        return false;
    records.addPoints(propertyInt("score_value_crate"));
    target->addRecord(holder);
    countFiled(holder);
    // Read before the record is handed to cleanUpRecord, so the new item dealt below is of the
    // same kind, single or not.
    const bool single = holder->getRecord() && holder->getRecord()->isSingle();
    if (Record* record = holder->getRecord())
        board.screen.cleanUpRecord(record);
    // Taken before the cover leaves the pool list; only a held cover ends the drag.
    const bool wasHeld = holder == activeHolder;
    items.removeFromPoolList(holder);
    crates.file(holder);
    holder->hide();
    if (wasHeld)
        endDrag();
    items.dealItem(single, 0, true, false, false);
    return true;
}

// A gold record in the filed cover counts as gold, a platinum one (or a
// rare cover) as platinum, any other as plain.
void DragAndDrop::countFiled(const RecordHolder* holder)
{
    LevelStats& stats = board.level.stats;
    const Record* record = holder->getRecord();
    // Gold is tested before platinum, so a record that reports both counts as gold.
    if (record && record->isGold())
        ++stats.goldFiled;
    else if (record && record->isPlatinum())
        ++stats.platinumFiled;
    else if (holder->isSpecial())
        ++stats.platinumFiled;
    else
        ++stats.plainFiled;
}

void DragAndDrop::autoCrate(RecordHolder* cover)
{
    const int genre = genreOf(*cover);
    const std::vector<Crate*>& crateList = crates.crates();
    // An exact genre match is needed here even under autoMatch; with no such crate nothing happens
    // and the cover stays where it is.
    const auto crate = std::find_if(crateList.begin(), crateList.end(), [genre](const Crate* candidate) {
        return candidate->getGenre() == genre;
    });
    if (crate == crateList.end())
        return;
    items.removeFromBoxes(cover);
    (*crate)->setPending();
    cover->setReady(false);
    const float length = autoMatch() ? 0 : propertyIntAsFloat("timer_autoCrate_ms");
    cover->slideOverEasedThen((*crate)->getX(), (*crate)->getY(), length, autoCrateEasing, [this, cover] {
        // A game that ended (or a level left) meanwhile files and deals
        // nothing more: its score may already be on the high-score table.
        if (board.level.running && dropOnCrate(cover, false))
            return;
        // Filing failed, for example because the cover no longer overlaps the crate when it
        // arrives, so it becomes takeable again and goes back to the pool.
        cover->setReady(true);
        items.returnToPool(cover);
    });
}

// One-shot: the flag set by a click-placement is cleared by the first call that sees it.
bool DragAndDrop::swallowsRelease()
{
    if (!swallowNextRelease)
        return false;
    swallowNextRelease = false;
    return true;
}

void DragAndDrop::showHaloAt(int x, int y)
{
    // While dragging, the held item keeps its halo wherever the pointer is.
    RecordHolder* lit = dragging ? activeHolder : board.screen.controlAt(x, y);
    if (!lit)
        return;
    Sprite* sprite = lit->getSprite();
    if (sprite->isHoverable())
        static_cast<Hoverable*>(sprite)->showHalo();
}

void DragAndDrop::moveHeldTo(int x, int y)
{
    if (!dragging || !activeHolder)
        return;
    const Sprite* sprite = activeHolder->getSprite();
    // The item's top-left sits half its size back from the pointer: an 80 by 60 sprite at pointer
    // (200, 150) goes to (160, 120).
    activeHolder->setPosition(static_cast<float>(x) - sprite->getWidth() / 2,
        static_cast<float>(y) - static_cast<float>(sprite->getHeight()) / 2);
}

void DragAndDrop::forget(const RecordHolder* holder)
{
    // Any other holder leaves the hand untouched.
    if (activeHolder == holder)
        forgetHolders();
}

void DragAndDrop::forgetHolders()
{
    activeHolder = nullptr;
    dragging = false;
}

void DragAndDrop::stopDragging()
{
    // activeHolder is kept, so getActiveHolder still returns the item while moveHeldTo ignores the
    // pointer.
    dragging = false;
}

void DragAndDrop::stopAutoCrating()
{
    autoCrateOn = false;
}

void DragAndDrop::resetAutoCrating()
{
    // Only the exact text true turns automatic crating on; any other value turns it off.
    autoCrateOn = resources().getProperty("autoCrate") == "true";
}
