/*
 * Keeps the columns' cover boxes, their shatter lines and the sprites of broken-record piles
 * consistent with one another on the board. Shatter lines are keyed by a column's pixel x, and a
 * half column's by that x plus half the column spacing. A new pile moves its line one
 * shatterPenaltyDistance up, and cleaning moves the line and the column's box back down. Piles and
 * cleaner effects leave through removeAfterBlink, which holds them in leavingSprites until a board
 * timer removes them, so show, hide and the destructor still reach them meanwhile. Blinking runs
 * on per-sprite PendingTimers that are dropped when the sprite is removed.
 */
#include "game/play/RecordColumns.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "engine/ui/StarBursts.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/Record.h"
#include "game/pieces/RecordHolder.h"
#include "game/pieces/SingleCoverBox.h"
#include "game/play/Board.h"
#include "game/play/ScreenStandard.h"

#include <algorithm>
#include <string>

namespace {

// Blink toggles per marker; removal waits one increment longer (blinkRemovalSteps), so the last
// toggle lands before the sprite goes.
constexpr int blinkSteps = 6;
constexpr int blinkStars = 17;
constexpr int blinkRemovalSteps = 7;

// Sprite keys for a new pile, indexed by the random k in pileBrokenRecord: the lower a column's
// pile, the fewer of these keys are in range.
const char* const brokenRecordKeys[] = {"brokenRecordsHalf1", "brokenRecordsHalf2", "brokenRecordsHalf1_flip",
    "brokenRecordsHalf2_flip", "brokenRecordsOne", "brokenRecordsOne_flip", "brokenRecordsTwo",
    "brokenRecordsTwo_flip"};

}

RecordColumns::RecordColumns(Board& board)
    : board(board)
{
}

RecordColumns::~RecordColumns()
{
    // Leaving sprites are already out of brokenMarkers, so both lists are emptied separately.
    removeLeavingSprites();
    deleteBoxes();
    removeMarkers();
}

int RecordColumns::columnX(int column)
{
    // Column x comes from a property per column index, e.g. record_col2_x for column 2.
    return propertyInt("record_col" + std::to_string(column) + "_x");
}

void RecordColumns::createBoxes(int mode)
{
    // Example, mode 1: full boxes at columns 0 and 1, then i = 0 and 1 give two singles in column
    // 2, left and right half; mode 2 gives one full box and two singles in each of columns 1 and
    // 2.
    for (int i = 0; i < 3 - mode; ++i) {
        boxes.push_back(new CoverBox(&board.engine));
        positionBox(i, i, false);
    }
    for (int i = 0; i < 2 * mode; ++i) {
        boxes.push_back(new SingleCoverBox(&board.engine));
        // The box just pushed is the last one, so its index is size - 1; i / 2 walks the single
        // columns and odd i takes the right half.
        positionBox(static_cast<int>(boxes.size()) - 1, 3 - mode + i / 2, i % 2 == 1);
    }
    for (CoverBox* box : boxes) {
        if (board.screen.isShown())
            box->show();
        else
            box->hide();
    }
}

// Places one box and deletes any shattered falling record lying at that column x.
void RecordColumns::positionBox(int index, int column, bool half)
{
    int x = columnX(column);
    if (half)
        x += (columnX(2) - columnX(1)) / 2;
    boxes[static_cast<std::size_t>(index)]->setPosition(static_cast<float>(x + propertyInt("boxOffset_x")),
        propertyFloat("coverBox_y"));
    // Iterates over a copy of board.falling, so the loop is not disturbed if deleteRecord changes
    // that container.
    for (Record* record : std::vector<Record*>(board.falling.begin(), board.falling.end()))
        if (record->isShattered() && static_cast<int>(record->getX()) == x)
            board.screen.deleteRecord(record);
}

void RecordColumns::deleteBoxes()
{
    // Boxes are owned by raw pointer and deleted here one by one.
    while (!boxes.empty()) {
        delete boxes.back();
        boxes.pop_back();
    }
}

void RecordColumns::resetShatterLines(int mode)
{
    // Every line starts at recordShatter_y; smaller values are higher on the screen.
    for (int column = 0; column < 3; ++column)
        shatterLines[columnX(column)] = propertyInt("recordShatter_y");
    // The second single of a single column falls in its right half, which
    // piles up from the same line.
    for (int column = 3 - mode; column < 3; ++column)
        shatterLines[columnX(column) + (columnX(2) - columnX(1)) / 2] = propertyInt("recordShatter_y");
}

void RecordColumns::resetColumn(int x, int columnIndex)
{
    // Only this column's line goes back to the start; its markers go at once, with no blink.
    shatterLines[x] = propertyInt("recordShatter_y");
    removeColumnMarkers(x);
    // An index past the boxes leaves the boxes alone.
    if (columnIndex < static_cast<int>(boxes.size())) {
        CoverBox* box = boxes[static_cast<std::size_t>(columnIndex)];
        box->setPosition(box->getX(), propertyFloat("coverBox_y"));
    }
}

void RecordColumns::lowerCoverBox(int boxIndex)
{
    if (boxIndex >= static_cast<int>(boxes.size()))
        return;
    CoverBox* box = boxes[static_cast<std::size_t>(boxIndex)];
    const float lowest = propertyFloat("coverBox_y");
    // Y grows downward, so min keeps the box from sinking below its start: with coverBox_y 600,
    // the box at 590 and a step of 20, it goes to min(600, 610) = 600.
    box->setPosition(box->getX(), std::min(lowest, box->getY() + propertyFloat("shatterPenaltyDistance")));
}

void RecordColumns::raiseBoxesOver(const Record& record)
{
    const float distance = propertyFloat("shatterPenaltyDistance");
    for (CoverBox* box : boxes) {
        // The box's span includes both edges, from its x to x plus its sprite width.
        if (box->getX() <= record.getX() && record.getX() <= box->getX() + box->getSprite()->getWidth())
            box->setPosition(box->getX(), box->getY() - distance);
    }
}

void RecordColumns::cleanColumn(int x, int boxIndex)
{
    // The top pile is the marker at this x with the smallest y; with none there, the column is
    // left unchanged.
    Sprite* top = nullptr;
    for (Sprite* marker : brokenMarkers)
        if (static_cast<int>(marker->getX()) == x && (!top || marker->getY() < top->getY()))
            top = marker;
    if (!top)
        return;
    // The pile flashes again before it goes, replacing any blink timers it still had.
    markBrokenRecord(top);
    brokenMarkers.erase(std::find(brokenMarkers.begin(), brokenMarkers.end(), top));
    // The line comes down one step, e.g. from 460 to 480 with a step of 20.
    shatterLines[x] += propertyInt("shatterPenaltyDistance");
    removeAfterBlink(top);
    // The box comes down only after the pile has blinked out.
    board.timers.after(blinkOutMs(), [this, boxIndex] { lowerCoverBox(boxIndex); });
}

void RecordColumns::cleanColumnPlatinum(int x, int boxIndex)
{
    // Iterates over a copy because matching markers are erased from brokenMarkers inside the loop.
    for (Sprite* marker : std::vector<Sprite*>(brokenMarkers)) {
        if (static_cast<int>(marker->getX()) != x)
            continue;
        markBrokenRecord(marker);
        brokenMarkers.erase(std::find(brokenMarkers.begin(), brokenMarkers.end(), marker));
        removeAfterBlink(marker);
    }
    // The line returns home at once, while the piles still blink; resetColumn later also resets
    // the box and drops any marker left at this x.
    shatterLines[x] = propertyInt("recordShatter_y");
    board.timers.after(blinkOutMs(), [this, x, boxIndex] { resetColumn(x, boxIndex); });
}

void RecordColumns::pileBrokenRecord(Record& record, int lineBefore)
{
    const int startLine = propertyInt("recordShatter_y");
    const int step = propertyInt("shatterPenaltyDistance");
    const int x = static_cast<int>(record.getX());
    // A scratched record rests one step above the line but leaves no pile and does not move the
    // line.
    if (record.isScratched()) {
        record.setPosition(record.getX(), static_cast<float>(lineBefore - step));
        board.screen.scheduleRecordCleanUp(false, &record);
        return;
    }
    // Example with recordShatter_y 500 and a step of 20: lineBefore 500 gives randomInt(0, 1), 490
    // gives randomInt(0, 5), and 480 or higher gives randomInt(0, 7).
    const int k = lineBefore < startLine - step ? randomInt(0, 7) : lineBefore < startLine ? randomInt(0, 5)
                                                                                            : randomInt(0, 1);
    Sprite* pile = board.engine.addSpriteByKey(brokenRecordKeys[k]);
    pile->setZ(propertyInt("z_record"));
    // The pile raises the line a step, e.g. lineBefore 500 with step 20 gives 480; the record lies
    // on the new line and the pile sprite is shifted by shatteredRecord_offset_y.
    const int line = lineBefore - step;
    shatterLines[x] = line;
    pile->setPosition(static_cast<float>(x), static_cast<float>(line + propertyInt("shatteredRecord_offset_y")));
    // A pile made while the screen is hidden starts invisible.
    pile->setVisible(board.screen.isShown());
    brokenMarkers.push_back(pile);
    markBrokenRecord(pile);
    record.setPosition(record.getX(), static_cast<float>(line));
}

void RecordColumns::markBrokenRecord(Sprite* marker)
{
    // The sparkle bursts blinkStars stars centred on the marker, over an area of the marker's
    // size.
    if (propertyInt("brokenRecords_sparkle") != 0) {
        const float width = marker->getWidth();
        const auto height = static_cast<float>(marker->getHeight());
        board.bursts.burst(marker->getX() + width / 2, marker->getY() + height / 2, width, height, blinkStars);
    }
    const bool blink = propertyInt("brokenRecords_blink") != 0;
    // Light-up alone shows the blink image and leaves it on; blinking also starts from it shown.
    if (blink || propertyInt("brokenRecords_lightUp") != 0)
        marker->showBlinkImage(board.engine);
    if (!blink)
        return;
    auto& markerTimers = blinkTimers[marker];
    // A fresh PendingTimers replaces any earlier one for this marker, so a second mark restarts
    // the blink.
    markerTimers = std::make_unique<PendingTimers>(board.timers);
    const int increment = propertyInt("brokenRecordBlinkIncrement");
    for (int step = 1; step <= blinkSteps; ++step) {
        const auto at = static_cast<std::uint32_t>(step * increment);
        // Odd steps hide and even steps show, so with an increment of 100 the image hides at 100,
        // 300 and 500 ms and is shown again at 600.
        if (step % 2 == 1)
            markerTimers->after(at, [marker] { marker->hideBlinkImage(); });
        else
            markerTimers->after(at, [this, marker] { marker->showBlinkImage(board.engine); });
    }
}

std::uint32_t RecordColumns::blinkOutMs() const
{
    // Seven increments, e.g. 700 ms with an increment of 100: one step after the last blink
    // toggle.
    return static_cast<std::uint32_t>(propertyInt("brokenRecordBlinkIncrement") * blinkRemovalSteps);
}

void RecordColumns::removeAfterBlink(Sprite* sprite)
{
    // Recorded so show, hide and removeLeavingSprites reach the sprite while it waits to go.
    leavingSprites.push_back(sprite);
    board.timers.after(blinkOutMs(), [this, sprite] {
        leavingSprites.erase(std::find(leavingSprites.begin(), leavingSprites.end(), sprite));
        removeEffectSprite(sprite);
    });
}

void RecordColumns::removeEffectSprite(Sprite* sprite)
{
    // The sprite's blink timers are dropped before the engine removes it.
    blinkTimers.erase(sprite);
    board.engine.removeSprite(sprite);
}

void RecordColumns::removeLeavingSprites()
{
    // Used when the leaving sprites must go before their timers run.
    for (Sprite* sprite : leavingSprites)
        removeEffectSprite(sprite);
    leavingSprites.clear();
}

void RecordColumns::removeMarkers()
{
    for (Sprite* marker : brokenMarkers)
        removeEffectSprite(marker);
    brokenMarkers.clear();
}

void RecordColumns::removeColumnMarkers(int x)
{
    // Iterates over a copy because matching markers are erased in the loop; they go without
    // blinking.
    for (Sprite* marker : std::vector<Sprite*>(brokenMarkers)) {
        if (static_cast<int>(marker->getX()) != x)
            continue;
        brokenMarkers.erase(std::find(brokenMarkers.begin(), brokenMarkers.end(), marker));
        removeEffectSprite(marker);
    }
}

int RecordColumns::shatterLine(int x) const
{
    const auto line = shatterLines.find(x);
    // An x with no line yet gives 0.
    return line == shatterLines.end() ? 0 : line->second;
}

bool RecordColumns::isAboveCoverBox(int boxIndex) const
{
    // A box is raised when its y is above (less than) its start, coverBox_y.
    return boxes[static_cast<std::size_t>(boxIndex)]->getY() < propertyFloat("coverBox_y");
}

bool RecordColumns::anyBoxRaised() const
{
    return anyBoxAbove(propertyFloat("coverBox_y"));
}

bool RecordColumns::anyBoxAbove(float y) const
{
    // True when any box's top is above y; an empty list gives false.
    return std::any_of(boxes.begin(), boxes.end(), [y](const CoverBox* box) { return box->getY() < y; });
}

bool RecordColumns::allBoxesFilled() const
{
    // An empty list gives true.
    return std::all_of(boxes.begin(), boxes.end(), [](const CoverBox* box) { return box->hasCover(); });
}

bool RecordColumns::anyRecordAboveBox() const
{
    for (const CoverBox* box : boxes) {
        for (const Record* record : board.falling) {
            // Counts only a falling record that is not shattered, holds no cover, lies within the
            // box's x span, edges included, and is still above the box's y.
            if (!record->isShattered() && !record->getCover() && record->getX() >= box->getX()
                && record->getX() <= box->getX() + box->getSprite()->getWidth() && record->getY() < box->getY())
                return true;
        }
    }
    return false;
}

void RecordColumns::emptyBoxes()
{
    for (CoverBox* box : boxes)
        box->takeCover();
}

bool RecordColumns::isInBox(const RecordHolder* holder) const
{
    return std::any_of(boxes.begin(), boxes.end(), [holder](const CoverBox* box) {
        return box->getCover() == holder;
    });
}

bool RecordColumns::takeFromBoxes(const RecordHolder* holder)
{
    bool held = false;
    // Does not stop at the first match: every box holding the holder is emptied.
    for (CoverBox* box : boxes) {
        if (box->getCover() == holder) {
            box->takeCover();
            held = true;
        }
    }
    return held;
}

int RecordColumns::boxAt(int x, int y, const RecordHolder& item, bool onlyLast) const
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // With onlyLast, every box but the last is skipped.
        if (onlyLast && i + 1 != boxes.size())
            continue;
        const CoverBox* box = boxes[i];
        // The point is passed as both corners to containsPoint; a single goes only into a box that
        // takes singles, and any other item only into one that does not.
        if (box->containsPoint(x, y, x, y) && item.isSingle() == box->takesSingles())
            return static_cast<int>(i);
    }
    return -1;
}

CoverBox* RecordColumns::matchingBoxUnder(const Record& record) const
{
    const auto box = std::find_if(boxes.begin(), boxes.end(), [&record](const CoverBox* candidate) {
        // Matches the first box whose x plus one equals the record's x and whose cover matches the
        // record.
        return candidate->getX() + 1 == record.getX() && candidate->hasCover()
            && candidate->getCover()->matches(record);
    });
    return box == boxes.end() ? nullptr : *box;
}

void RecordColumns::show()
{
    for (CoverBox* box : boxes)
        box->show();
    // Markers use showMarker, so a marker with a blink image shows that image instead.
    for (Sprite* marker : brokenMarkers)
        showMarker(marker);
    for (Sprite* sprite : leavingSprites)
        showMarker(sprite);
}

void RecordColumns::hide()
{
    for (CoverBox* box : boxes)
        box->hide();
    for (Sprite* marker : brokenMarkers)
        hideMarker(marker);
    for (Sprite* sprite : leavingSprites)
        hideMarker(sprite);
}

void RecordColumns::addBoxFadeables(std::vector<Fadeable*>& fadeables) const
{
    // Appends after what the caller's vector already holds.
    fadeables.insert(fadeables.end(), boxes.begin(), boxes.end());
}

void RecordColumns::addMarkerFadeables(std::vector<Fadeable*>& fadeables) const
{
    fadeables.insert(fadeables.end(), brokenMarkers.begin(), brokenMarkers.end());
}

void RecordColumns::showMarker(Sprite* marker)
{
    // Only one of the two is shown here; hideMarker hides both.
    if (Sprite* blink = marker->getBlinkImage())
        blink->show();
    else
        marker->show();
}

void RecordColumns::hideMarker(Sprite* marker)
{
    marker->hide();
    marker->hideBlinkImage();
}
