/*
 * Deals each level's items into the pool and tracks which holder occupies each grid slot, indexed
 * column * slotRows + row. nearestFreeSlot is where a slot gets claimed; startLevel, clearCovers,
 * removeFromSlots and shuffleCovers give slots up. Dealt items start off screen, slide to the slot
 * they claimed and join the screen's pool list, and restackCovers turns that list's order into
 * drawing depth. Each item that dealItem deals also lets FallingRecords fill a column that was
 * waiting for a cover.
 */
#include "game/play/ItemPool.h"

#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "game/pieces/Cleaner.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverClock.h"
#include "game/pieces/SingleCover.h"
#include "game/pieces/Turntable.h"
#include "game/play/Board.h"
#include "game/play/CrateShelf.h"
#include "game/play/DragAndDrop.h"
#include "game/play/FallingRecords.h"
#include "game/play/LevelSounds.h"
#include "game/play/LevelState.h"
#include "game/play/RecordColumns.h"
#include "game/play/ScreenStandard.h"
#include "game/play/TutorialPopups.h"
#include "platform/Random.h"
#include "shell/AlbumCovers.h"
#include "shell/PlayingHost.h"
#include "state/PlayerState.h"
#include "state/UnlockGoals.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float screenWidth = 1024;
constexpr float farDistance = 100000;
constexpr int maxDealTries = 100;
constexpr int turntableKind = 6;
constexpr int clockKind = 3;
constexpr int platinumCleanerKind = 4;
constexpr int cleanerKind = 5;
constexpr int turntableStage = 1;
constexpr int clockStage = 3;
constexpr int cleanerStage = 4;
constexpr int platinumCleanerStage = 6;
constexpr int singlesInBonusLevel = 60;
constexpr int singlesPerMode = 12;

}

ItemPool::ItemPool(Board& board, RecordColumns& columns, CrateShelf& crates, TutorialPopups& lessons,
    DragAndDrop& drag, FallingRecords& records)
    : board(board)
    , columns(columns)
    , crates(crates)
    , lessons(lessons)
    , drag(drag)
    , records(records)
{
}

// The origin stays put and only the spacing is halved: with left 600 and spacing 100, column 2
// lies at 800, or at 700 when half.
platform::Point ItemPool::coverPoolSlotPosition(int column, int row, bool half)
{
    const float scale = half ? 0.5f : 1.0f;
    const float x = propertyFloat("coverPool_coverLeft")
        + static_cast<float>(column) * propertyFloat("coverPool_coverSpacing_horiz") * scale;
    const float y = propertyFloat("coverPool_coverTop")
        + static_cast<float>(row) * propertyFloat("coverPool_coverSpacing_vert") * scale;
    return {static_cast<int>(x), static_cast<int>(y)};
}

platform::Point ItemPool::randomCoverPoolPosition(int height, int width)
{
    // r1 and r2 are fractions of Random::maximum. x runs from left minus half the width up to
    // right minus the width, and y from top to bottom minus the height, so the item's right and
    // bottom edges stay inside the pool.
    const float r1 = static_cast<float>(randomInt(0, platform::Random::maximum)) / platform::Random::maximum;
    const float r2 = static_cast<float>(randomInt(0, platform::Random::maximum)) / platform::Random::maximum;
    const int left = propertyInt("coverPool_left");
    const int top = propertyInt("coverPool_top");
    const float x = static_cast<float>(left - width / 2)
        + r1 * static_cast<float>(propertyInt("coverPool_right") - left - width / 2);
    const float y = static_cast<float>(top) + r2 * static_cast<float>(propertyInt("coverPool_bottom") - top - height);
    return {static_cast<int>(x), static_cast<int>(y)};
}

void ItemPool::startLevel()
{
    specialDealt = false;
    // Only forgets who owns each slot; the holders themselves stay where they are.
    slots.fill(nullptr);
}

void ItemPool::fillPool(int mode, int prize)
{
    // The singles mode deals 60 singles; any other mode deals 12 per mode, so mode 2 gives 24 and
    // mode 0 gives none.
    const int singles = mode == LevelState::singlesMode ? singlesInBonusLevel : mode * singlesPerMode;
    for (int i = 0; i < singles; ++i) {
        // Singles are placed at once, not slid in. There are only 15 slots, so from the sixteenth
        // single on each one lands on a random pool position without a slot: in the singles mode,
        // 45 of the 60 do.
        RecordHolder* single = makeSingle();
        if (single->isSpecial())
            specialDealt = true;
        const platform::Point at = nearestFreeSlot(single);
        single->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
        board.pool.push_back(single);
    }
    if (mode < LevelState::singlesMode) {
        // The prize decides how many of the first items are forced to its kind: 3 for a clock, 1
        // for a platinum cleaner, 2 for a cleaner or a turntable, none otherwise. Mode 0 deals 15
        // items and mode 2 deals 9. With a clock prize, the first 3 ask for clocks and the rest
        // pass kind 0, which leaves the choice to makeItem.
        int forced = prize == clockKind ? 3 : prize == platinumCleanerKind ? 1
            : (prize == cleanerKind || prize == turntableKind) ? 2 : 0;
        const int items = (5 - mode) * 3;
        for (int i = 0; i < items; ++i) {
            const int kind = forced > 0 ? prize : 0;
            if (forced > 0)
                --forced;
            // The first three items have no texture rule. The fourth may not repeat any texture
            // already in the pool list, and each later one may not repeat the list's fourth entry.
            dealItem(false, kind, false, i == 3, i > 3);
        }
    }
    board.sounds.cardSound->play();
    restackCovers();
}

RecordHolder* ItemPool::dealItem(bool single, int kind, bool playSound, bool uniqueAgainstAll,
    bool uniqueAgainstFourth)
{
    if (board.level.complete)
        return nullptr;
    RecordHolder* item = makeItem(single, kind);
    // A catalogue too small for the rule would try for ever: the last
    // candidate is taken.
    for (int tries = 1; tries < maxDealTries && repeatsTexture(*item, uniqueAgainstAll, uniqueAgainstFourth); ++tries) {
        delete item;
        item = makeItem(single, kind);
    }
    // The slot is claimed now, before the item arrives, so a deal made during the slide cannot
    // take the same slot.
    const platform::Point target = slotTarget(item);
    if (item->isSpecial())
        specialDealt = true;
    // The item starts just beyond the right edge, its own height above the top. It stays not ready
    // while sliding, which keeps shuffleCovers from moving it.
    item->setPosition(screenWidth + item->getSprite()->getWidth(),
        -static_cast<float>(item->getSprite()->getHeight()));
    item->setReady(false);
    item->slideOverEasedThen(static_cast<float>(target.x), static_cast<float>(target.y),
        propertyFloat("coverSlideLength"), 0, [this, item] { lessons.onItemArrived(item); });
    board.pool.push_back(item);
    restackCovers();
    if (playSound)
        board.sounds.cardSound->play();
    // A new cover may be the one that a column without a record was waiting for.
    records.refillEmptyColumns();
    return item;
}

RecordHolder* ItemPool::makeItem(bool single, int kind)
{
    Engine* engine = &board.engine;
    if (single)
        return makeSingle();
    const UnlockGoals& goals = UnlockGoals::instance();
    const int level = board.level.number;
    // Kinds are tried in a fixed order: turntable, clock, platinum cleaner, cleaner. So a forced
    // kind can still be taken over by an earlier kind's chance roll. A forced kind whose stage is
    // locked gives a plain cover, and so does any kind once the powerup limit is reached.
    if (!powerupLimitReached()) {
        if (goals.isUnlocked(turntableStage) && (kind == turntableKind
                || (level >= propertyInt("level_turntables") && randomChance(propertyFloat("turntable_chance")))))
            return new Turntable(engine);
        if (goals.isUnlocked(clockStage) && (kind == clockKind
                || (level >= propertyInt("level_clocks") && randomChance(propertyFloat("clock_chance")))))
            return new CoverClock(engine, &records);
        if (goals.isUnlocked(platinumCleanerStage) && (kind == platinumCleanerKind
                || (level >= propertyInt("level_cleaners") && randomChance(propertyFloat("cleanerPlatinum_chance")))))
            return new Cleaner(engine, true);
        if (goals.isUnlocked(cleanerStage) && (kind == cleanerKind
                || (level >= propertyInt("level_cleaners") && randomChance(propertyFloat("cleaner_chance")))))
            return new Cleaner(engine, false);
    }
    // The cover may not be rare once a rare one was dealt this level, or when no album covers are
    // requested.
    const bool noRare = specialDealt || !board.albumCovers.coversRequested();
    return new Cover(engine, &crates.crates(), this, false, "", noRare);
}

// A single may be the level's one rare cover.
RecordHolder* ItemPool::makeSingle()
{
    return new SingleCover(&board.engine, &crates.crates(), specialDealt);
}

bool ItemPool::repeatsTexture(const RecordHolder& item, bool uniqueAgainstAll, bool uniqueAgainstFourth) const
{
    const std::string texture = item.getSprite()->getTextureName();
    const auto same = [&texture](const RecordHolder* holder) {
        return holder->getSprite()->getTextureName() == texture;
    };
    const std::list<RecordHolder*>& pool = board.pool;
    // The candidate is not in the pool list yet, so it is compared only with items already dealt.
    if (uniqueAgainstAll && std::any_of(pool.begin(), pool.end(), same))
        return true;
    // Only the fourth entry of the pool list counts, and only once the list holds four or more.
    return uniqueAgainstFourth && pool.size() >= 4 && same(*std::next(pool.begin(), 3));
}

bool ItemPool::powerupLimitReached() const
{
    const auto powerups = std::count_if(board.pool.begin(), board.pool.end(), [](const RecordHolder* holder) {
        return holder->isTurntable() || holder->isClock() || holder->isCleaner();
    });
    // Turntables, clocks and cleaners all count toward the one limit, wherever they stand in the
    // pool list.
    return powerups >= propertyInt("maxPowerups");
}

platform::Point ItemPool::nearestFreeSlot(RecordHolder* item)
{
    const Sprite* sprite = item->getSprite();
    const int width = static_cast<int>(sprite->getWidth());
    const int height = sprite->getHeight();
    // Distances run between centres, from the item's current position to each slot taken as if the
    // item stood in it.
    const int itemX = static_cast<int>(item->getX()) + width / 2;
    const int itemY = static_cast<int>(item->getY()) + height / 2;
    double best = farDistance;
    int bestSlot = -1;
    platform::Point bestPosition;
    for (int column = 0; column < slotColumns; ++column) {
        // Slots are scanned column by column, and only a strictly smaller distance replaces the
        // best one, so a tie keeps the earlier slot. No slot farther than 100000 is taken.
        for (int row = 0; row < slotRows; ++row) {
            const int slot = column * slotRows + row;
            if (slots[static_cast<std::size_t>(slot)])
                continue;
            const platform::Point position = coverPoolSlotPosition(column, row, false);
            const double distance = pointDistance(position.x + width / 2, position.y + height / 2, itemX, itemY);
            if (distance < best) {
                best = distance;
                bestSlot = slot;
                bestPosition = position;
            }
        }
    }
    // With every slot taken, the item gets a random place and no slot, so removeFromSlots will not
    // find it.
    if (bestSlot < 0)
        return randomCoverPoolPosition(height, width);
    // Finding the slot also claims it for the item.
    slots[static_cast<std::size_t>(bestSlot)] = item;
    return bestPosition;
}

platform::Point ItemPool::slotTarget(RecordHolder* item)
{
    platform::Point target = nearestFreeSlot(item);
    if (item->isTurntable()) {
        target.x -= propertyInt("turntableOffset_x");
        target.y -= propertyInt("turntableOffset_y");
    }
    return target;
}

bool ItemPool::removeFromSlots(const RecordHolder* holder)
{
    bool found = false;
    // Every slot holding the holder is cleared, not just the first; the result tells whether there
    // was one.
    for (RecordHolder*& slot : slots) {
        if (slot == holder) {
            slot = nullptr;
            found = true;
        }
    }
    return found;
}

void ItemPool::clearCovers()
{
    // Everything that keeps a pointer to a holder lets go of it before the screen deletes the
    // holders.
    columns.emptyBoxes();
    slots.fill(nullptr);
    lessons.clear();
    drag.forgetHolders();
    board.screen.deleteAllHolders();
}

void ItemPool::restackCovers()
{
    RecordHolder* held = drag.getActiveHolder();
    // Z climbs by one per pool entry, even for a boxed turntable, so depths follow list order with
    // gaps. The held item gets the next value after the last entry and is drawn on top.
    int z = propertyInt("z_cover_min");
    for (RecordHolder* holder : board.pool) {
        if (holder->isTurntable() && holder != held && columns.isInBox(holder))
            holder->setZ(propertyInt("z_coverBox") + 1);
        else
            holder->setZ(z);
        ++z;
    }
    if (held)
        held->setZ(z);
}

void ItemPool::moveToBack(RecordHolder* holder)
{
    if (holder) {
        // std::list::remove drops every copy, so the holder ends up in the list once, at the end.
        board.pool.remove(holder);
        board.pool.push_back(holder);
    }
    restackCovers();
}

bool ItemPool::removeFromBoxes(RecordHolder* holder)
{
    // Anything else is left alone and reports false. A turntable leaving a box changes its depth
    // rule, hence the restack.
    if (!holder->isPoolItem() && !holder->isTurntable())
        return false;
    const bool held = columns.takeFromBoxes(holder);
    if (held && holder->isTurntable())
        restackCovers();
    return held;
}

void ItemPool::removeFromPoolList(RecordHolder* holder)
{
    lessons.forgetWaitingLesson(holder);
    removeFromBoxes(holder);
    removeFromSlots(holder);
    board.pool.remove(holder);
    drag.forget(holder);
}

void ItemPool::returnToPool(RecordHolder* item)
{
    // A fresh slot is claimed. The slide takes half of coverSlideInPoolLength in integer division,
    // so 301 gives 150.
    const platform::Point target = slotTarget(item);
    item->slideOver(static_cast<float>(target.x), static_cast<float>(target.y),
        static_cast<float>(propertyInt("coverSlideInPoolLength") / 2));
}

// Items still sliding in from the deal keep their slots and their way.
void ItemPool::shuffleCovers()
{
    std::vector<RecordHolder*> shuffled;
    // Every ready item gives up its slot, including one that is held or in a box. The loop below
    // skips those, so they are left without a slot.
    for (RecordHolder*& slot : slots)
        if (slot && slot->isReady())
            slot = nullptr;
    for (RecordHolder* holder : board.pool) {
        if (holder == drag.getActiveHolder() || columns.isInBox(holder) || !holder->isReady() || !holder->isVisible())
            continue;
        // All shuffled items start from the same point beyond the top right, so the shuffled order
        // alone decides which one gets which free slot.
        holder->setPosition(screenWidth, 0);
        shuffled.push_back(holder);
    }
    randomShuffle(shuffled.begin(), shuffled.end());
    for (RecordHolder* holder : shuffled) {
        const platform::Point at = nearestFreeSlot(holder);
        holder->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
    }
}

void ItemPool::slideInPool()
{
    std::vector<RecordHolder*> sorted(board.pool.begin(), board.pool.end());
    // Rows go from the top, and within a row from right to left. The sort is stable, so equal
    // positions keep pool-list order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const RecordHolder* a, const RecordHolder* b) {
        if (a->getY() != b->getY())
            return a->getY() < b->getY();
        return a->getX() > b->getX();
    });
    const float length = propertyFloat("coverSlideLength");
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        RecordHolder* item = sorted[k];
        // Each item's slide starts 10 later than the one before it, from where it stands to just
        // beyond the right edge at the same height.
        item->slideOverDelayed(screenWidth + item->getSprite()->getWidth(), item->getY(), length, 0, {},
            static_cast<float>(10 * k));
    }
}

void ItemPool::hideHalos()
{
    for (RecordHolder* holder : board.pool) {
        Sprite* sprite = holder->getSprite();
        // Only hoverable sprites carry a halo, and this check makes the cast to Hoverable valid.
        if (sprite->isHoverable())
            static_cast<Hoverable*>(sprite)->hideHalo();
    }
}

std::string ItemPool::customListId() const
{
    return board.player.getInventory().getCustomListId();
}

std::string ItemPool::recordToFindName() const
{
    return board.playing.getRecordToFindName();
}
