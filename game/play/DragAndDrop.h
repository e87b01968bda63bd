#pragma once

class CrateShelf;
class FallingRecords;
class ItemPool;
class RecordColumns;
class RecordHolder;
class TutorialPopups;
struct Board;

// The player's hand: an item of the pool is picked up by a press and put
// down by the release or by a second click, into a column's box, onto the
// crate of its genre (a cover holding its record) or back into the pool. A
// cleaner put in a box clears that column and is used up. Caught plain
// covers can also go to their crate by themselves.
class DragAndDrop {
public:
    DragAndDrop(Board& board, ItemPool& items, RecordColumns& columns, CrateShelf& crates, TutorialPopups& lessons,
        FallingRecords& records);

    // The ready item under the point is taken (a clock is started instead);
    // false when there is none the player may take.
    bool pickUpAt(int x, int y);
    // The held item goes last in the pool list and nothing is held any more.
    void releaseDrag();
    // Where the held item lands; with no place for it, it stays held.
    void dropItem(int x, int y, bool byClick);
    // The cover slides to the first crate of its genre and is filed there.
    void autoCrate(RecordHolder* cover);

    // A release that ends a click-to-place is swallowed; true for it.
    bool swallowsRelease();
    // The held item, else the ready item under the point, lights its halo.
    void showHaloAt(int x, int y);
    // The held item follows the pointer, centred on it.
    void moveHeldTo(int x, int y);
    // The holder leaves the hand when it is the held one.
    void forget(const RecordHolder* holder);
    // Nothing is held any more (the pool is cleared).
    void forgetHolders();
    // The held item stays where it is, but the pointer no longer moves it.
    void stopDragging();

    // Caught plain covers go to their crate by themselves, as the property
    // autoCrate says, until a scratched record is caught.
    bool cratesCaughtCovers() const { return autoCrateOn; }
    void stopAutoCrating();
    void resetAutoCrating();

    RecordHolder* getActiveHolder() const { return activeHolder; }
    bool isDragging() const { return dragging; }

private:
    // Only a cover holding its record, onto a crate of its genre: under the
    // pointer, or (automatic crating) under the cover.
    bool dropOnCrate(RecordHolder* holder, bool atPointer);
    // The held item is raised under the pointer and leaves its box and slot.
    void startDrag(RecordHolder* holder);
    // The held item goes back; the given one, if any, is held instead.
    void switchDrag(RecordHolder* holder);
    bool pickable(RecordHolder* holder) const;
    void pickUp(RecordHolder* holder);
    void endDrag();
    void useCleaner(RecordHolder* cleaner, int boxIndex, RecordHolder* old);
    void countFiled(const RecordHolder* holder);

    Board& board;
    ItemPool& items;
    RecordColumns& columns;
    CrateShelf& crates;
    TutorialPopups& lessons;
    FallingRecords& records;
    RecordHolder* activeHolder = nullptr;
    bool dragging = false;
    bool swallowNextRelease = false;
    bool autoCrateOn = false;
};
