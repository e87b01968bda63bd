#pragma once

#include <string>

class Sprite;

// What a playing screen asks of the application besides the way between
// screens: the frame clock, the game in play (its shuffle, its tips, the end
// of a rare catch), and the inventory screen's rare record to look for and
// its shelf, which a catch changes.
class PlayingHost {
public:
    // Every engine timer waits for the time that was not run.
    virtual void resetFrameClock() = 0;
    // The playing screen's shuffle button.
    virtual void onShuffle() = 0;
    // While the playing screen is current: whether it takes an ordinary tip
    // now; otherwise true.
    virtual bool isGameReadyForTip() const = 0;
    // The rare catch's overlay has had its time: it goes, and the playing
    // screen takes tips again and moves its records.
    virtual void onRareOverlayDone(Sprite* overlay) = 0;
    // The rare record the player looks for; empty when there is none.
    virtual std::string getRecordToFindName() const = 0;
    // The rare record to look for was caught: the inventory screen's shelf
    // takes it as its newest record, and there is none to look for.
    virtual void resetRecordToFind() = 0;
    // The newest record of the rare-records shelf, hidden at the catch; the
    // inventory screen reveals it once it shows.
    virtual void concealFoundRareRecord() = 0;
    virtual void playRareChimes() = 0;
    // The inventory screen skips its next tip (the guide has an unlock to
    // tell).
    virtual void markInventoryNextLevel() = 0;

protected:
    ~PlayingHost() = default;
};
