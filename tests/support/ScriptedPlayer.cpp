/*
 * Plays the standard play screen automatically, through the harness's injected input and its
 * manual clock. playUntil steps game time by thinkMs: it checks the condition, makes at most one
 * move unless idle, then advances. move works in priority order. The next-level button comes
 * first. Then, only while a level is playing and running, and the screen is not held, paused or
 * dragging, it files filled covers, starts clocks, places cleaners and covers columns from the
 * last box to the first. Items are chosen only where grabPoint finds a spot that the screen
 * reports as the item itself. drag then presses, moves and releases, with one advance between
 * steps.
 */
#include "support/ScriptedPlayer.h"

#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/CoverClock.h"
#include "game/pieces/Crate.h"
#include "game/pieces/Record.h"
#include "game/play/ScreenStandard.h"
#include "support/ApplicationHarness.h"

#include <algorithm>
#include <vector>

namespace {

// Game time advanced between the steps of a drag.
constexpr std::uint32_t passMs = 10;

platform::Point centreOf(const SpriteContainer& holder)
{
    const Sprite* sprite = holder.getSprite();
    return {static_cast<int>(holder.getX() + sprite->getWidth() / 2),
        static_cast<int>(holder.getY() + static_cast<float>(sprite->getHeight()) / 2)};
}

int genreOf(const RecordHolder& holder)
{
    const auto* cover = dynamic_cast<const Cover*>(&holder);
    // -1 stands for a holder that is not a Cover or whose cover has no genre icon.
    return cover && cover->getGenreIcon() ? cover->getGenreIcon()->getGenre() : -1;
}

}

ScriptedPlayer::ScriptedPlayer(ApplicationHarness& harness, ScreenStandard& screen)
    : harness(harness)
    , screen(screen)
{
}

void ScriptedPlayer::play(std::uint32_t milliseconds)
{
    // A condition that never holds makes play run for the full time.
    playUntil([] { return false; }, milliseconds);
}

bool ScriptedPlayer::playUntil(const std::function<bool()>& done, std::uint32_t limitMs)
{
    std::uint32_t spent = 0;
    while (spent < limitMs) {
        if (done())
            return true;
        // moves counts only moves that acted.
        if (!idle && move())
            ++moves;
        // E.g. a limit of 300 runs the loop at 0, 60, 120, 180 and 240 ms spent, giving five
        // looks.
        harness.advance(thinkMs, thinkMs);
        spent += thinkMs;
    }
    // A final check, so a condition that the last advance made true still counts as met.
    return done();
}

bool ScriptedPlayer::move()
{
    // Between levels the inventory screen's next-level button leads on.
    if (harness.clickNextLevel())
        return true;
    const LevelState& level = screen.getLevelState();
    if (!level.playing || !level.running || screen.isHeld() || screen.isPaused()
        || screen.getDragAndDrop().isDragging())
        return false;
    if (fileFilledCover() || useClock() || useCleaner())
        return true;
    // Columns are tried from the last box to the first; the first one that gets an item ends the
    // move.
    for (int box = static_cast<int>(screen.getColumns().getBoxes().size()) - 1; box >= 0; --box)
        if (coverColumn(box))
            return true;
    return false;
}

// Filled covers that stay in their boxes (automatic crating is off after a
// scratched record) go onto their crates by hand.
bool ScriptedPlayer::fileFilledCover()
{
    for (const CoverBox* box : screen.getColumns().getBoxes()) {
        const RecordHolder* cover = box->getCover();
        // Only ready covers that already hold a record can be filed.
        if (!cover || !cover->hasRecord() || !cover->isReady())
            continue;
        for (const Crate* crate : screen.crates()) {
            if (crate->getGenre() != genreOf(*cover))
                continue;
            const Sprite* sprite = crate->getSprite();
            // Drops the cover on the centre of the first crate whose genre matches; one drag per
            // call.
            drag(*cover, static_cast<int>(crate->getX() + sprite->getWidth() / 2),
                static_cast<int>(crate->getY() + static_cast<float>(sprite->getHeight()) / 2));
            return true;
        }
    }
    return false;
}

bool ScriptedPlayer::useClock()
{
    for (const RecordHolder* holder : screen.poolHolders()) {
        const auto* clock = dynamic_cast<const CoverClock*>(holder);
        // Skips clocks that are already running or not ready yet.
        if (!clock || clock->isActivated() || !clock->isReady())
            continue;
        const platform::Point at = centreOf(*clock);
        harness.click(at.x, at.y);
        return true;
    }
    return false;
}

// A cleaner goes to the column whose pile stands highest.
bool ScriptedPlayer::useCleaner()
{
    const RecordHolder* cleaner = poolItem(&RecordHolder::isCleaner);
    if (!cleaner)
        return false;
    const CoverBox* highest = nullptr;
    const RecordColumns& columns = screen.getColumns();
    const auto& boxes = columns.getBoxes();
    // A smaller Y is higher on screen, so this keeps the box with the smallest Y among those that
    // have something above them.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (columns.isAboveCoverBox(static_cast<int>(i)) && (!highest || boxes[i]->getY() < highest->getY()))
            highest = boxes[i];
    if (!highest)
        return false;
    const platform::Point at = centreOf(*highest);
    drag(*cleaner, at.x, at.y);
    return true;
}

bool ScriptedPlayer::coverColumn(int boxIndex)
{
    const CoverBox& box = *screen.getColumns().getBoxes()[static_cast<std::size_t>(boxIndex)];
    const Record* record = nextRecordFor(box);
    if (!record)
        return false;
    const RecordHolder* standing = box.getCover();
    // The box is already prepared when it holds an empty turntable or an empty cover that matches
    // the record.
    if (standing && !standing->hasRecord() && (standing->isTurntable() || standing->matches(*record)))
        return false;
    const RecordHolder* item = poolCoverFor(*record, box);
    // The turntable fallback is used only for boxes that do not take singles.
    if (!item && !box.takesSingles())
        item = poolItem(&RecordHolder::isTurntable);
    if (!item)
        return false;
    const platform::Point at = centreOf(box);
    drag(*item, at.x, at.y);
    return true;
}

Record* ScriptedPlayer::nextRecordFor(const CoverBox& box) const
{
    Record* lowest = nullptr;
    const float left = box.getX();
    const float right = left + box.getSprite()->getWidth();
    for (Record* record : screen.fallingRecords()) {
        // Skips shattered records, records already in a cover, and records outside the box's
        // horizontal span from left to right.
        if (record->isShattered() || record->getCover() || record->getX() < left || record->getX() > right)
            continue;
        // A larger Y is lower on screen, so this keeps the record closest to landing.
        if (!lowest || record->getY() > lowest->getY())
            lowest = record;
    }
    return lowest;
}

RecordHolder* ScriptedPlayer::poolCoverFor(const Record& record, const CoverBox& box) const
{
    for (RecordHolder* holder : screen.poolHolders()) {
        // The cover must be of the box's kind (single or not), empty, ready, visible, outside
        // every box, labelled for the record and not buried under other items.
        if (dynamic_cast<Cover*>(holder) && holder->isSingle() == box.takesSingles() && !holder->hasRecord()
            && holder->isReady() && holder->isVisible() && !inBox(holder) && record.hasLabelOf(*holder)
            && grabPoint(*holder))
            return holder;
    }
    return nullptr;
}

RecordHolder* ScriptedPlayer::poolItem(bool (RecordHolder::*kind)() const) const
{
    // kind is a member predicate such as isCleaner or isTurntable, called on each pool holder.
    for (RecordHolder* holder : screen.poolHolders())
        if ((holder->*kind)() && holder->isReady() && holder->isVisible() && !inBox(holder) && grabPoint(*holder))
            return holder;
    return nullptr;
}

bool ScriptedPlayer::inBox(const RecordHolder* holder) const
{
    return screen.getColumns().isInBox(holder);
}

// The middle first, then the middles of a grid's cells over the picture.
std::optional<platform::Point> ScriptedPlayer::grabPoint(const RecordHolder& item) const
{
    const Sprite* sprite = item.getSprite();
    const auto at = [&](float across, float down) {
        return platform::Point{static_cast<int>(item.getX() + sprite->getWidth() * across),
            static_cast<int>(item.getY() + static_cast<float>(sprite->getHeight()) * down)};
    };
    // The centre sample comes first, then the centres of a 5 × 5 grid, 26 points in all; e.g. the
    // first cell centre lies at 0.1 of the width and 0.1 of the height.
    std::vector<platform::Point> points{at(0.5f, 0.5f)};
    constexpr int cells = 5;
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column)
            points.push_back(at((static_cast<float>(column) + 0.5f) / cells, (static_cast<float>(row) + 0.5f) / cells));
    // When controlAt returns the item itself, nothing else lies over it at that point.
    for (const platform::Point& point : points)
        if (screen.controlAt(point.x, point.y) == &item)
            return point;
    return std::nullopt;
}

// Press on the item, carry it over and let go, a pass for each step as a
// hand would.
void ScriptedPlayer::drag(const RecordHolder& item, int toX, int toY)
{
    // Falls back to the centre when every sampled point is covered.
    const platform::Point from = grabPoint(item).value_or(centreOf(item));
    harness.moveMouse(from.x, from.y);
    // Each advance gives the last event a pass of its own, so the press lands at the starting
    // point before the motion is seen.
    harness.advance(passMs);
    harness.pressMouse();
    harness.advance(passMs);
    harness.moveMouse(toX, toY);
    harness.advance(passMs);
    harness.releaseMouse();
    harness.advance(passMs);
}
