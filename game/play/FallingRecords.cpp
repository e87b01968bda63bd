/*
 * Runs the records falling onto a level's columns: they are created over the columns, moved every
 * tick, caught by a matching cover in a column's box, or shattered once they pass their column's
 * shatter line. Each caught or broken record is replaced at once; when no pool cover can take
 * another record, its column is queued in emptyColumns and refilled on a later tick. Speed rises
 * with the records caught in the game and falls with the ones broken, and running clocks slow
 * every record. The records live in board.falling, which DragAndDrop and the screen read too;
 * points always go through addPoints, so the stereo's multiplier applies. startLevel resets the
 * counts before the level's records are created.
 */
#include "game/play/FallingRecords.h"

#include "engine/DebugLog.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "engine/ui/LightBars.h"
#include "game/guide/TutorialManager.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/CoverClock.h"
#include "game/pieces/Record.h"
#include "game/pieces/Score.h"
#include "game/pieces/Single.h"
#include "game/pieces/Stereo.h"
#include "game/play/Board.h"
#include "game/play/DragAndDrop.h"
#include "game/play/ItemPool.h"
#include "game/play/LevelEnd.h"
#include "game/play/LevelMusic.h"
#include "game/play/LevelSounds.h"
#include "game/play/LevelState.h"
#include "game/play/RareCatch.h"
#include "game/play/RecordColumns.h"
#include "game/play/ScreenStandard.h"
#include "game/play/TutorialPopups.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int turntableFlashes = 5;
constexpr int goldBarFlashes = 3;
constexpr int platinumBarFlashes = 4;
// Points for a click that starts a drop, picked by how far the record still has to fall to its
// box.
constexpr int highDropBonus = 1000;
constexpr int mediumDropBonus = 500;
constexpr int lowDropBonus = 100;
// Added to the label's depth so the bonus message is drawn above the record.
constexpr int dropBonusMessageAbove = 10;

// The messages over a record are drawn from its label's height up.
int labelZ(const Record& record)
{
    const Sprite* label = record.getLabelSprite();
    return label ? label->getZ() : propertyInt("z_label");
}

}

FallingRecords::FallingRecords(Board& board, RecordColumns& columns, ItemPool& items, DragAndDrop& drag,
    TutorialPopups& lessons, RareCatch& rare, LevelEnd& ending, LevelMusic& music)
    : board(board)
    , columns(columns)
    , items(items)
    , drag(drag)
    , lessons(lessons)
    , rare(rare)
    , ending(ending)
    , music(music)
    , score(board.screen.getScoreLabel())
    , recordStartY(propertyInt("recordStart_y"))
    , messages(board.timers)
{
}

void FallingRecords::startLevel()
{
    // Later levels start fast: level 1 counts from 0 caught, level 3 from 4.
    recordsCaught = 2 * board.level.number - 2;
    recordsBroken = 0;
    // Columns still waiting at the end of a level do not carry over.
    emptyColumns.clear();
}

void FallingRecords::updateRecords()
{
    const LevelState& level = board.level;
    // A held screen (a tip on show), a paused play or a stopped level freezes every record.
    if (board.screen.isHeld() || !level.playing || !level.running)
        return;
    if (!board.tutorial.wasShown("tutorial_dragACover"))
        lessons.showDragLesson();
    traceLog().write("Moving Records");
    // Waiting columns are filled before moving, so their new records move on this same tick.
    refillEmptyColumns();
    // The next entry is taken before each move, because a move can delete the current record; the
    // loop also stops as soon as a shatter ends the game.
    for (auto entry = board.falling.begin(); entry != board.falling.end() && level.running;) {
        Record* record = *entry;
        auto next = std::next(entry);
        if (!record->isShattered())
            moveOneRecord(record, next);
        entry = next;
    }
    traceLog().write("Finished Moving Records");
}

void FallingRecords::moveOneRecord(Record* record, std::list<Record*>::iterator& next)
{
    // While any clock runs, every record moves at the slowed speed.
    const float factor = runningClocks > 0 ? propertyFloat("slowSpeedMultiplier") : 1.0f;
    const float oldY = board.screen.moveRecord(*record, factor);
    for (std::size_t i = 0; i < columns.getBoxes().size(); ++i)
        if (testBox(record, static_cast<int>(i), oldY, next))
            return;
    // A catch through attachTo makes testBox return false, so this test is what keeps a record
    // just caught from being shattered.
    if (record->isShattered() || record->getCover())
        return;
    const int lineBefore = columns.shatterLine(static_cast<int>(record->getX()));
    if (record->getY() > static_cast<float>(lineBefore)) {
        shatterRecord(record);
        columns.pileBrokenRecord(*record, lineBefore);
    }
}

bool FallingRecords::testBox(Record* record, int boxIndex, float oldY, std::list<Record*>::iterator& next)
{
    if (record->getCover())
        return false;
    CoverBox* box = columns.getBoxes()[static_cast<std::size_t>(boxIndex)];
    const Sprite* vinyl = record->getVinyl();
    // A record over an empty box or a cover it does not match is set falling, and no further box
    // is tested for it this tick.
    if (box->overlaps(vinyl) && (!box->hasCover() || !box->getCover()->matches(*record))) {
        record->initFall();
        return true;
    }
    // The catch area runs from the record's previous height down to the vinyl's bottom, so a fast
    // record that jumps past the box's top in one step is still caught.
    const float left = static_cast<float>(static_cast<int>(vinyl->getX()));
    const float right = static_cast<float>(static_cast<int>(vinyl->getX() + vinyl->getWidth()));
    const float bottom = static_cast<float>(static_cast<int>(vinyl->getY() + static_cast<float>(vinyl->getHeight())));
    if (!box->hasCover() || record->getY() <= box->getY()
        || !box->intersectsRect(left, static_cast<float>(static_cast<int>(oldY)), right, bottom))
        return false;
    RecordHolder* holder = box->getCover();
    // A turntable deletes the record, so true stops any further work on it.
    if (holder->isTurntable()) {
        catchOnTurntable(record, holder, boxIndex, next);
        return true;
    }
    if (record->attachTo(holder))
        catchRecord(record, holder, boxIndex);
    return false;
}

void FallingRecords::addPoints(int points)
{
    // Every score passes through the stereo's multiplier: 500 points at a multiplier of 2 add
    // 1000.
    score.add(points * board.stereo.getMultiplier());
}

void FallingRecords::holdForTip(const std::string& key)
{
    // The screen is held only when the tip is really shown, which freezes updateRecords and clicks
    // until it is released.
    if (board.tutorial.showTip(key))
        board.screen.setHeld(true);
}

void FallingRecords::catchRecord(Record* record, RecordHolder* cover, int boxIndex)
{
    // A rare cover gives up its genre icon, and with it its rareness, in its
    // celebration.
    const bool special = cover->isSpecial();
    board.sounds.recordMatch->play();
    if (record->isGold() || record->isPlatinum())
        board.sounds.goldMatch->play();
    addPoints(propertyInt(record->isPlatinum() ? "score_value_coverPlatinum"
            : record->isGold() ? "score_value_coverGold" : "score_value_cover"));
    showSpecialRecordMessage(record, boxIndex);
    holdForTip("filledCover");
    // Stopped before the check below, so the scratched record's own cover is already kept out of
    // its crate.
    if (record->isScratched())
        drag.stopAutoCrating();
    ++recordsCaught;
    // Rare covers never go to their crate by themselves.
    if (drag.cratesCaughtCovers() && !special)
        drag.autoCrate(cover);
    if (!drag.isDragging())
        items.moveToBack(nullptr);
    if (special) {
        rare.catchRareRecord(cover);
        addPoints(propertyInt("score_value_rare"));
    }
    // Last, since the level may end here and no new record is then made.
    replaceRecord(record);
}

void FallingRecords::catchOnTurntable(Record* record, RecordHolder* turntable, int boxIndex,
    std::list<Record*>::iterator& next)
{
    board.sounds.recordMatch->play();
    board.sounds.goldMatch->play();
    addPoints(propertyInt("score_value_wildcard"));
    board.lightBars.setAll(turntableFlashes);
    showSpecialRecordMessage(record, boxIndex);
    // Ownership of the turntable moves from the pool to the stereo.
    items.removeFromPoolList(turntable);
    board.stereo.setTurntable(std::unique_ptr<RecordHolder>(turntable));
    music.dropNeedle(record->getGenre());
    items.dealItem(turntable->isSingle(), 0, true, false, false);
    // The replacement is made before the delete, since it reads the old record's x and kind.
    replaceRecord(record);
    // Should next point at the record about to go, it is moved past it so updateRecords does not
    // step onto a removed entry.
    if (next != board.falling.end() && *next == record)
        ++next;
    board.screen.deleteRecord(record);
}

void FallingRecords::recordSpeed(Record& record) const
{
    // Worked through with properties of 3, 8, 100 and 0.2: 10 caught and 2 broken give n = 4, the
    // speed rises by 0.5, and the curve (100 - 10) / 100 = 0.9 scales the result. Breaks lower
    // only n; the curve follows the caught count alone and bottoms out at recordSpeedCurveMin.
    float n = static_cast<float>(recordsCaught - recordsBroken * propertyInt("recordSpeedShatterMultiplier"));
    if (n <= 0)
        n = 1;
    const float speed = record.getSpeed() + n / propertyFloat("recordSpeedIncreaseRatio");
    const float countMax = propertyFloat("recordSpeedCountMax");
    float curve = (countMax - static_cast<float>(recordsCaught)) / countMax;
    if (propertyFloat("recordSpeedCurveMin") > curve)
        curve = propertyFloat("recordSpeedCurveMin");
    record.setSpeed(curve * speed);
}

void FallingRecords::speedUp(int caught)
{
    // Only records whose speed is set later feel the change.
    recordsCaught += caught;
}

// Null when no cover of the pool wants another record: the record tick
// tries again later.
Record* FallingRecords::makeRecord(bool single, bool allowRogue, bool forceGold, bool forcePlatinum,
    RecordHolder* preset)
{
    // A preset cover skips the check; singles ignore the preset and the gold and platinum forcing.
    if (!preset && !Record::coverAvailable(board.pool, board.falling, single))
        return nullptr;
    const int level = board.level.number;
    if (single)
        return new Single(level, &board.engine, board.pool, board.falling, allowRogue);
    return new Record(level, &board.engine, board.pool, board.falling, allowRogue, false, false, forceGold,
        forcePlatinum, preset);
}

void FallingRecords::createRecords(int singleColumns, int prize)
{
    const int spacing = RecordColumns::columnX(2) - RecordColumns::columnX(1);
    const int platinumColumn = randomInt(0, 2);
    // Hands the pool's fourth item, when there is one, to the drag lesson's pick for column 2.
    RecordHolder* fourth = board.pool.size() >= 4 ? *std::next(board.pool.begin(), 3) : nullptr;
    // Columns 0 to 2 each get one record, except the last singleColumns ones, which get two
    // singles instead: with singleColumns 1, records fall in columns 1 and 0 and two singles in
    // column 2, one at the column's x and one half a column's spacing to the right.
    for (int column = 2 - singleColumns; column >= 0; --column) {
        RecordHolder* preset = column == 2 ? lessons.pickDragLessonCover(fourth) : nullptr;
        // Prize 1 makes every record gold; prize 2 makes platinum only the record in a randomly
        // picked column, and none when that column holds singles.
        Record* record = makeRecord(false, false, prize == 1, prize == 2 && column == platinumColumn, preset);
        const auto x = static_cast<float>(RecordColumns::columnX(column));
        if (!record) {
            waitForCover(x, false);
            continue;
        }
        record->setPosition(x, 0);
        recordSpeed(*record);
        // Only the height the level uses is drawn.
        int startY = -30;
        if (board.level.number != 1)
            startY = randomInt(-120, -60);
        else if (column != 2)
            startY = randomInt(-200, -160);
        record->setPosition(record->getX(), static_cast<float>(startY));
        // Each start speed is scaled by a random 50 to 150 percent.
        record->setSpeed(record->getSpeed() * static_cast<float>(randomInt(50, 150)) * 0.01f);
        board.falling.push_front(record);
    }
    for (int i = 0; i < 2 * singleColumns; ++i) {
        const int column = 3 - singleColumns + i / 2;
        const float x = static_cast<float>(RecordColumns::columnX(column) + (i % 2) * (spacing / 2));
        Record* single = makeRecord(true, false, false, false, nullptr);
        if (!single) {
            waitForCover(x, true);
            continue;
        }
        single->setPosition(x, static_cast<float>(-40 + randomInt(-100, -30)));
        single->setSpeed(single->getSpeed() * static_cast<float>(randomInt(50, 150)) * 0.01f);
        board.falling.push_front(single);
    }
}

void FallingRecords::waitForCover(float x, bool single)
{
    mainLog().writeString("Out of covers: the column at " + std::to_string(static_cast<int>(x))
        + " waits for a free cover");
    // The column is remembered by x and kind, which is all placeNewRecord needs.
    emptyColumns.push_back({x, single});
}

Record* FallingRecords::replaceRecord(Record* old)
{
    // Checked first so that the record ending a level brings no new one; null then.
    ending.checkLevelEnd();
    if (board.level.complete || !board.level.running)
        return nullptr;
    traceLog().write("Replacing a record");
    return placeNewRecord(old->getX(), old->isSingle());
}

Record* FallingRecords::placeNewRecord(float x, bool single)
{
    // Replacements may be rogue records, unlike the level's first records.
    Record* record = makeRecord(single, true, false, false, nullptr);
    if (!record) {
        waitForCover(x, single);
        return nullptr;
    }
    recordSpeed(*record);
    record->setPosition(x, static_cast<float>(recordStartY));
    board.falling.push_front(record);
    return record;
}

void FallingRecords::refillEmptyColumns()
{
    const LevelState& level = board.level;
    if (!level.running || level.complete || level.gameOver || emptyColumns.empty())
        return;
    std::vector<EmptyColumn> waiting;
    // Swapped out so columns still waiting, including any placeNewRecord queues again, go back on
    // a fresh list while the old one is walked.
    waiting.swap(emptyColumns);
    for (const EmptyColumn& column : waiting) {
        if (!Record::coverAvailable(board.pool, board.falling, column.single)) {
            emptyColumns.push_back(column);
            continue;
        }
        placeNewRecord(column.x, column.single);
    }
}

void FallingRecords::shatterRecord(Record* record)
{
    traceLog().write("Shattering a record");
    // A scratched record is not counted as broken, raises no boxes and keeps its x.
    if (!record->isScratched()) {
        ++recordsBroken;
        ++board.level.stats.broken;
        columns.raiseBoxesOver(*record);
        record->setPosition(static_cast<float>(static_cast<int>(record->getX())), record->getY());
    }
    board.sounds.recordShatter->play();
    record->shatter();
    record->initFall();
    holdForTip("brokenRecord");
    if (music.cancelNeedleDrop())
        music.scratch();
    // Any shatter takes the turntable away; the tip and the scratch come only when there was one.
    if (board.stereo.getTurntable()) {
        holdForTip("removeTurntable");
        music.scratch();
    }
    board.stereo.removeTurntable();
    // A record shattering above the screen's top ends the game instead of being replaced.
    if (record->getY() < 0)
        ending.gameOver();
    else
        replaceRecord(record);
    board.screen.scheduleRecordCleanUp(false, record);
}

void FallingRecords::clearFallingRecords()
{
    // The walk goes over a copy, leaving board.falling free to change while records are deleted;
    // shattered records are left to their scheduled clean-up.
    for (Record* record : std::vector<Record*>(board.falling.begin(), board.falling.end()))
        if (!record->isShattered())
            board.screen.deleteRecord(record);
}

void FallingRecords::spinRecords()
{
    if (board.screen.isPaused() || !board.level.playing)
        return;
    for (Record* record : board.falling)
        record->spin();
}

void FallingRecords::rotateRecords()
{
    if (board.screen.isPaused() || !board.level.playing)
        return;
    for (Record* record : board.falling)
        record->rotateStep();
}

void FallingRecords::startClockSlowdown()
{
    // Clocks are counted, so the ticking and the quieter music start with the first one only.
    ++runningClocks;
    board.sounds.clickClock->play();
    if (runningClocks != 1)
        return;
    board.sounds.ticking->play();
    music.turnDownForClocks();
}

void FallingRecords::endClockSlowdown()
{
    // The music comes back only when the last running clock ends.
    --runningClocks;
    if (runningClocks > 0)
        return;
    music.turnUpAfterClocks();
}

void FallingRecords::endClockSlowdowns()
{
    if (runningClocks > 0)
        music.turnUpAfterClocks();
    runningClocks = 0;
}

void FallingRecords::onClockExpired(CoverClock* clock)
{
    // Nothing happens until tick reports the clock done; it is then removed from the pool list
    // before the delete.
    if (!clock->tick())
        return;
    items.removeFromPoolList(clock);
    delete clock;
    // After the game's end nothing more is dealt.
    if (board.level.running)
        items.dealItem(false, 0, true, false, false);
}

PendingTimers& FallingRecords::clockTimers()
{
    return board.timers;
}

StarBursts& FallingRecords::clockStars()
{
    return board.bursts;
}

void FallingRecords::clickFallingRecord(int x, int y)
{
    if (board.screen.isHeld() || !board.level.playing)
        return;
    Record* record = recordAt(x, y);
    // A record already caught by a cover ignores clicks.
    if (!record || record->getCover())
        return;
    board.sounds.recordClick->play();
    dropBonus(record);
    board.tutorial.setShown("tutorial_clickOnRecord", true);
}

// Only the click that starts a record's drop pays: clicking it again on its
// way down cannot pump the score.
void FallingRecords::dropBonus(Record* record)
{
    const bool startsDrop = !record->isDropping();
    record->initFall();
    if (!startsDrop)
        return;
    // The bonus needs a matching box below the record; the drop still starts without one.
    const CoverBox* box = columns.matchingBoxUnder(*record);
    if (!box)
        return;
    // Worked through with a highDropBonus_y of 200: a box top at 400 and a record at 150 give a
    // drop of 250, which pays 1000 points before the multiplier.
    const float drop = static_cast<float>(static_cast<int>(box->getY())) - record->getY();
    int points = lowDropBonus;
    const char* message = "lowDropBonusMessage";
    if (drop > propertyIntAsFloat("highDropBonus_y")) {
        points = highDropBonus;
        message = "highDropBonusMessage";
    } else if (drop > propertyIntAsFloat("mediumDropBonus_y")) {
        points = mediumDropBonus;
        message = "mediumDropBonusMessage";
    }
    addPoints(points);
    const Sprite* vinyl = record->getVinyl();
    messages.showCentredOn(message, vinyl->getX() + vinyl->getWidth() / 2, record->getY(),
        labelZ(*record) + dropBonusMessageAbove);
}

void FallingRecords::showSpecialRecordMessage(Record* record, int boxIndex)
{
    // Truncated so that it can equal a column's x; a single at the half-spacing offset matches no
    // column and only a gold or platinum record lights the bars for it.
    const int x = static_cast<int>(record->getX());
    if (record->isGold() || record->isPlatinum()) {
        messages.show(record->isPlatinum() ? "platinumRecordMessage" : "goldRecordMessage",
            record->getX() + propertyIntAsFloat("goldRecordMessage_offset_x"),
            record->getY() + propertyIntAsFloat("goldRecordMessage_offset_y"), labelZ(*record));
    }
    LightBars& lightBars = board.lightBars;
    // Gold and platinum records also clear their column, platinum with its own clean.
    if (record->isPlatinum()) {
        columns.cleanColumnPlatinum(x, boxIndex);
        lightBars.setAll(platinumBarFlashes);
    } else if (record->isGold()) {
        columns.cleanColumn(x, boxIndex);
        lightBars.setAll(goldBarFlashes);
    } else if (x == RecordColumns::columnX(0)) {
        lightBars.rampUp();
    } else if (x == RecordColumns::columnX(1)) {
        lightBars.peak();
    } else if (x == RecordColumns::columnX(2)) {
        lightBars.rampDown();
    }
}

Record* FallingRecords::recordAt(int x, int y) const
{
    // The point is tested as a rectangle of no size; records are pushed at the front, so the
    // newest one under the point wins.
    const auto hit = std::find_if(board.falling.begin(), board.falling.end(), [x, y](const Record* record) {
        return record->getVinyl()->intersectsRect(static_cast<float>(x), static_cast<float>(y),
            static_cast<float>(x), static_cast<float>(y));
    });
    return hit == board.falling.end() ? nullptr : *hit;
}

void FallingRecords::hideHalos()
{
    for (Record* record : board.falling)
        record->hideLabelHalo();
}

void FallingRecords::showHaloAt(int x, int y)
{
    // Only a record no cover holds lights its label's halo.
    if (Record* record = recordAt(x, y); record && !record->getCover())
        record->showLabelHalo();
}

void FallingRecords::clearMessages()
{
    messages.clear();
}
