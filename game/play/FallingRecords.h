#pragma once

#include "game/pieces/ClockHost.h"
#include "game/pieces/FloatingMessages.h"

#include <list>
#include <string>
#include <vector>

class DragAndDrop;
class ItemPool;
class LevelEnd;
class LevelMusic;
class RareCatch;
class Record;
class RecordColumns;
class RecordHolder;
class Score;
class TutorialPopups;
struct Board;

// The records that fall down the three columns: one per column (two in a
// column of singles), made for a cover of the pool, falling faster as the
// player catches more. A record over its column's box is caught by a
// matching cover or a turntable; below its column's line it shatters. Every
// award of the screen is multiplied by the stereo's multiplier. Running
// cover clocks slow the records down.
class FallingRecords : public ClockHost {
public:
    FallingRecords(Board& board, RecordColumns& columns, ItemPool& items, DragAndDrop& drag, TutorialPopups& lessons,
        RareCatch& rare, LevelEnd& ending, LevelMusic& music);

    // The record speed counts from the level's number again.
    void startLevel();
    // The level's first records, one per column, in the columns that have
    // a cover for them; the others wait for one.
    void createRecords(int singleColumns, int prize);
    // One record-move tick: every record falls a step and is caught or
    // shatters.
    void updateRecords();
    // A record in the old one's column, unless the level is complete or
    // over; null also when no cover wants one yet.
    Record* replaceRecord(Record* old);
    // Columns whose record could not be made for want of a free cover get
    // one as soon as a cover is free.
    void refillEmptyColumns();
    // Every record that has not shattered goes.
    void clearFallingRecords();
    // Records fall faster, as if so many more had been caught.
    void speedUp(int caught);
    void spinRecords();
    void rotateRecords();
    // A click on a falling record that no cover holds sends it down fast.
    void clickFallingRecord(int x, int y);
    // Points times the stereo's multiplier.
    void addPoints(int points);
    void hideHalos();
    // The record under the point lights its halo.
    void showHaloAt(int x, int y);
    void clearMessages();
    // A new level starts with no clock running, also when the last one's
    // clocks were taken away before they ran out.
    void endClockSlowdowns();

    void startClockSlowdown() override;
    void endClockSlowdown() override;
    void onClockExpired(CoverClock* clock) override;
    PendingTimers& clockTimers() override;
    StarBursts& clockStars() override;

    int getRecordsCaught() const { return recordsCaught; }
    int getRunningClocks() const { return runningClocks; }
    const FloatingMessages& getFloatingMessages() const { return messages; }

private:
    struct EmptyColumn {
        float x;
        bool single;
    };

    Record* recordAt(int x, int y) const;
    // After every catch: the gold and platinum messages and clean-ups, the
    // light bars.
    void showSpecialRecordMessage(Record* record, int boxIndex);
    // The record drops fast; one whose drop the call starts, over its
    // column's box holding a matching cover, scores by the height of the
    // drop.
    void dropBonus(Record* record);
    void recordSpeed(Record& record) const;
    void moveOneRecord(Record* record, std::list<Record*>::iterator& next);
    // True when the record is done for this tick.
    bool testBox(Record* record, int boxIndex, float oldY, std::list<Record*>::iterator& next);
    void catchRecord(Record* record, RecordHolder* cover, int boxIndex);
    void catchOnTurntable(Record* record, RecordHolder* turntable, int boxIndex,
        std::list<Record*>::iterator& next);
    void shatterRecord(Record* record);
    Record* makeRecord(bool single, bool allowRogue, bool forceGold, bool forcePlatinum, RecordHolder* preset);
    void waitForCover(float x, bool single);
    Record* placeNewRecord(float x, bool single);
    void holdForTip(const std::string& key);

    Board& board;
    RecordColumns& columns;
    ItemPool& items;
    DragAndDrop& drag;
    TutorialPopups& lessons;
    RareCatch& rare;
    LevelEnd& ending;
    LevelMusic& music;
    Score& score;
    int recordsCaught = 0;
    int recordsBroken = 0;
    int runningClocks = 0;
    int recordStartY = 0;
    // Columns whose record could not be made for want of a free cover.
    std::vector<EmptyColumn> emptyColumns;
    FloatingMessages messages;
};
