#pragma once

#include "engine/EngineOwned.h"
#include "engine/PendingTimers.h"

class Cover;
class ItemPool;
class LevelEnd;
class RecordHolder;
class Sprite;
struct Board;

// A record caught in a rare cover: the album joins the player's collection
// at once, the records stop while the rare overlay is up, and the cover
// flies to the overlay and fades while the inventory screen shows the new
// rare record.
class RareCatch {
public:
    RareCatch(Board& board, ItemPool& items, LevelEnd& ending);
    ~RareCatch();
    RareCatch(const RareCatch&) = delete;
    RareCatch& operator=(const RareCatch&) = delete;

    void catchRareRecord(RecordHolder* holder);
    // The rare overlay has gone: tips come again and the records move.
    void resumeAfterRareCatch();
    // The overlay and the cover go, and the records may move again.
    void finishRareCatch();
    // False while the rare overlay is up: ordinary tips wait.
    bool isReadyForTip() const { return readyForTip; }
    // The rare cover of a catch until its celebration ends, or null.
    Cover* getCelebratedCover() const { return rareCover; }

private:
    void addRareToInventory(const Cover& cover);
    void showRareOverlay();
    void celebrateRareCover(Cover* cover);
    void endRareCelebration();

    Board& board;
    ItemPool& items;
    LevelEnd& ending;
    bool readyForTip = true;
    EngineOwned<Sprite> rareOverlay;
    // Out of the pool from its catch on, so that no record is made for it and
    // no one picks it up; owned until its celebration ends.
    Cover* rareCover = nullptr;
    // The catch's steps, which go with the screen.
    PendingTimers rareTimers;
};
