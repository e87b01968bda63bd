#pragma once

#include <cstdint>
#include <functional>

class ApplicationHarness;
class CoverBox;
class Record;
class RecordHolder;
class ScreenStandard;

// Plays the playing screen as a careful player would, through the real
// input path and the manual clock: it looks at the falling records, the
// boxes and the pool, drags the cover whose picture a falling record shows
// into that record's box, files filled covers on their crates when they
// are not crated by themselves, starts clocks, puts turntables under
// records it has no cover for and drops cleaners on the highest pile.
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
    RecordHolder* poolCoverFor(const Record& record) const;
    RecordHolder* poolItem(bool (RecordHolder::*kind)() const) const;
    bool inBox(const RecordHolder* holder) const;
    void drag(const RecordHolder& item, int toX, int toY);

    ApplicationHarness& harness;
    ScreenStandard& screen;
    bool idle = false;
    int moves = 0;
};
