#pragma once

#include "engine/PendingTimers.h"

#include <map>
#include <memory>
#include <vector>

class CoverBox;
class Fadeable;
class Record;
class RecordHolder;
class Sprite;
struct Board;

// The three record columns: the box at the foot of each (two half boxes in
// a column of singles), the line at which a column's records shatter, and
// the piles of broken records that push the line and the box up. Cleaners
// and gold or platinum catches clear the piles again.
class RecordColumns {
public:
    explicit RecordColumns(Board& board);
    ~RecordColumns();
    RecordColumns(const RecordColumns&) = delete;
    RecordColumns& operator=(const RecordColumns&) = delete;

    static int columnX(int column);

    // 3 - mode cover boxes, then two single boxes in each of the last mode
    // columns, shown or hidden like the screen.
    void createBoxes(int mode);
    void deleteBoxes();
    // Every column's line at recordShatter_y, the right halves of the
    // single columns too.
    void resetShatterLines(int mode);
    // What a platinum cleaner does to a column: its line, piles and box back
    // at the start.
    void resetColumn(int columnX, int columnIndex);
    // A shatter that counts pushes every box over the record's x up a step.
    void raiseBoxesOver(const Record& record);
    // The top pile of the column goes and its line and box come down a step.
    void cleanColumn(int columnX, int boxIndex);
    // Every pile of the column goes and its line and box return home.
    void cleanColumnPlatinum(int columnX, int boxIndex);
    // A shattered record lands on its column's line: a scratched one just
    // lies there until its clean-up; any other leaves a pile and raises the
    // line.
    void pileBrokenRecord(Record& record, int lineBefore);
    // The sparkle and blinking of a pile (or a cleaner's effect) that has
    // just come or is about to go.
    void markBrokenRecord(Sprite* marker);
    // The sprite blinks, then goes.
    void removeAfterBlink(Sprite* sprite);
    // The sprites blinking on their way out go at once.
    void removeLeavingSprites();
    void removeMarkers();

    int shatterLine(int columnX) const;
    bool isAboveCoverBox(int boxIndex) const;
    bool anyBoxRaised() const;
    bool anyBoxAbove(float y) const;
    bool allBoxesFilled() const;
    // Some column's falling record, caught by nothing, is still above its box.
    bool anyRecordAboveBox() const;

    void emptyBoxes();
    bool isInBox(const RecordHolder* holder) const;
    // Every box that holds the holder gives it up; whether one did.
    bool takeFromBoxes(const RecordHolder* holder);
    // The first box, left to right (only the last one with onlyLast), that
    // contains the point and takes the item's size; -1 when none does.
    int boxAt(int x, int y, const RecordHolder& item, bool onlyLast) const;
    // The box of the record's own column when it holds a cover that matches
    // the record, else null.
    CoverBox* matchingBoxUnder(const Record& record) const;

    void show();
    void hide();
    void addBoxFadeables(std::vector<Fadeable*>& fadeables) const;
    void addMarkerFadeables(std::vector<Fadeable*>& fadeables) const;

    const std::vector<CoverBox*>& getBoxes() const { return boxes; }
    const std::vector<Sprite*>& getBrokenMarkers() const { return brokenMarkers; }

private:
    // One step down, not below the start.
    void lowerCoverBox(int boxIndex);
    void positionBox(int index, int column, bool half);
    void removeColumnMarkers(int columnX);
    void removeEffectSprite(Sprite* sprite);
    std::uint32_t blinkOutMs() const;
    // A broken-record marker shows its blink image once it has one.
    static void showMarker(Sprite* marker);
    static void hideMarker(Sprite* marker);

    Board& board;
    std::vector<CoverBox*> boxes;
    std::map<int, int> shatterLines;
    std::vector<Sprite*> brokenMarkers;
    // The blinking of each broken-record marker, which goes with it.
    std::map<Sprite*, std::unique_ptr<PendingTimers>> blinkTimers;
    // Markers and cleaner effects that blink before they go.
    std::vector<Sprite*> leavingSprites;
};
