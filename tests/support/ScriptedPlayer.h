#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>

class ApplicationHarness;
class CoverBox;
class Record;
class RecordHolder;
class ScreenStandard;

// Plays the playing screen as a careful player would, through the real
// input path and the manual clock: it looks at the falling records, the
// boxes and the pool, drags the cover whose picture a falling record shows
// into that record's box (a single cover into a single's box), files
// filled covers on their crates when they are not crated by themselves,
// starts clocks, puts turntables under records it has no cover for and
// drops cleaners on the highest pile. It takes an item only where no other
// item lies over it (the singles level's pool is a heap).
// Between levels it goes on with the inventory screen's next-level button.
// With idle set it only watches, and the records shatter.
class ScriptedPlayer {
public:
    ScriptedPlayer(ApplicationHarness& harness, ScreenStandard& screen);

    // Plays for that long (game time), a look and at most one move every
    // thinkMs.
    void play(std::uint32_t milliseconds);
    // Plays until the condition holds; false when the time ran out first.
    bool playUntil(const std::function<bool()>& done, std::uint32_t limitMs);
    // One look at the scene and at most one move; false when there was
    // nothing to do.
    bool move();

    void setIdle(bool watchOnly) { idle = watchOnly; }
    int movesMade() const { return moves; }

    static constexpr std::uint32_t thinkMs = 60;

private:
    bool fileFilledCover();
    bool useClock();
    bool useCleaner();
    bool coverColumn(int boxIndex);
    // The lowest falling record of the box's column that no cover holds.
    Record* nextRecordFor(const CoverBox& box) const;
    // A free cover of the pool for the record that fits the box.
    RecordHolder* poolCoverFor(const Record& record, const CoverBox& box) const;
    RecordHolder* poolItem(bool (RecordHolder::*kind)() const) const;
    bool inBox(const RecordHolder* holder) const;
    // A point of the item that no other item covers; none when it lies
    // under others.
    std::optional<platform::Point> grabPoint(const RecordHolder& item) const;
    void drag(const RecordHolder& item, int toX, int toY);

    ApplicationHarness& harness;
    ScreenStandard& screen;
    bool idle = false;
    int moves = 0;
};
