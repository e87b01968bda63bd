#pragma once

#include "game/pieces/DealContext.h"
#include "platform/Geometry.h"

#include <array>
#include <string>

class CrateShelf;
class DragAndDrop;
class FallingRecords;
class RecordColumns;
class RecordHolder;
class TutorialPopups;
struct Board;

// The item pool beside the columns: a grid of 15 slots (3 columns by 5
// rows) into which covers, singles, turntables, clocks and cleaners are
// dealt, one by one from beyond the top right corner, and where they go back
// when they are not used. The pool's items are the screen's pool list; this
// keeps their places and deals new ones.
class ItemPool : public DealContext {
public:
    static constexpr int slotCount = 15;
    static constexpr int slotColumns = 3;
    static constexpr int slotRows = 5;

    ItemPool(Board& board, RecordColumns& columns, CrateShelf& crates, TutorialPopups& lessons, DragAndDrop& drag,
        FallingRecords& records);

    static platform::Point coverPoolSlotPosition(int column, int row, bool half);
    static platform::Point randomCoverPoolPosition(int height, int width);

    // A new level deals from empty slots and may deal a rare cover again.
    void startLevel();
    // The singles of the mode at once, then the items of the deal; the
    // prize forces the kind of the first ones.
    void fillPool(int mode, int prize);
    // Null once the level is complete. The item slides in and is ready when
    // it arrives (or once its lesson is given).
    RecordHolder* dealItem(bool single, int kind, bool playSound, bool uniqueAgainstAll, bool uniqueAgainstFourth);
    // Takes the free slot nearest the item and gives its place; with none
    // free, a random place in the pool and no slot.
    platform::Point nearestFreeSlot(RecordHolder* item);
    bool removeFromSlots(const RecordHolder* holder);
    // Every holder deleted: nothing in the boxes, the slots or the hand, and
    // no lesson waits for one.
    void clearCovers();

    // Z in pool-list order, a turntable standing in a box low (below the
    // pool's items, in front of its box), the held item on top.
    void restackCovers();
    // Last in the pool list (drawn on top), then restacked; null only
    // restacks.
    void moveToBack(RecordHolder* holder);
    // A pool item or a turntable leaves every box that holds it.
    bool removeFromBoxes(RecordHolder* holder);
    // The item leaves the pool list, its box, its slot and the hand; it is
    // not deleted.
    void removeFromPoolList(RecordHolder* holder);
    void returnToPool(RecordHolder* item);
    // The items at rest are dealt again into the free slots in random order,
    // from the top right.
    void shuffleCovers();
    // At the level's end the pool slides off to the right, top row first.
    void slideInPool();
    void hideHalos();

    const std::array<RecordHolder*, slotCount>& getSlots() const { return slots; }

    std::string customListId() const override;
    std::string recordToFindName() const override;

private:
    bool powerupLimitReached() const;
    RecordHolder* makeItem(bool single, int kind);
    RecordHolder* makeSingle();
    bool repeatsTexture(const RecordHolder& item, bool uniqueAgainstAll, bool uniqueAgainstFourth) const;
    // Where the item goes to take the nearest free slot: a turntable stands
    // off by its offset.
    platform::Point slotTarget(RecordHolder* item);

    Board& board;
    RecordColumns& columns;
    CrateShelf& crates;
    TutorialPopups& lessons;
    DragAndDrop& drag;
    FallingRecords& records;
    std::array<RecordHolder*, slotCount> slots{};
    // A rare cover was dealt this level: no second one is.
    bool specialDealt = false;
};
