#include "engine/Engine.h"
#include "game/collection/ScreenInventory.h"
#include "game/pieces/Record.h"
#include "game/play/PlayingTesting.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct SpeedCase {
    std::string name;
    int level;
    // The level of singles (its own first level) in place of the game's.
    bool singles;
    bool clockRunning;
};
void PrintTo(const SpeedCase& speed, std::ostream* out) { *out << speed.name; }

// How far a new record falls in one move tick at the start of a level, as
// the shipped data has the speed grow: caught records count from 2 x level
// - 2 at a level's start (at least one counts), the curve flattens the
// growth, and a running clock slows every record.
float stepFromTheData(int level, bool clockRunning)
{
    const auto caught = static_cast<float>(2 * level - 2);
    const float counted = std::max(caught, 1.0f);
    const float countMax = propertyFloat("recordSpeedCountMax");
    const float curve = std::max((countMax - caught) / countMax, propertyFloat("recordSpeedCurveMin"));
    const float speed =
        curve * (propertyFloat("recordStartSpeed") + counted / propertyFloat("recordSpeedIncreaseRatio"));
    return clockRunning ? speed * propertyFloat("slowSpeedMultiplier") : speed;
}

class RecordSpeedTest : public PlayingScreenTest, public ::testing::WithParamInterface<SpeedCase> {
protected:
    // The game's level of that number, set up as the next-level button sets
    // one up, once its intro has ended.
    ScreenStandard& playLevel(int level)
    {
        harness.engine().addTimer(0, false, [this, level] {
            while (game->getLevel() < level)
                game->advanceLevel(true);
            game->resetForLevel(0);
        });
        harness.advance(50, 50);
        EXPECT_TRUE(untilPlaying());
        return *game;
    }

    // The first level ended by the developer key, and the level of singles
    // in place of the next one, once its intro has ended.
    ScreenStandard& playSinglesLevel()
    {
        ScreenDeck& deck = harness.application().getScreenDeck();
        harness.typeText("L");
        EXPECT_TRUE(harness.advanceUntil([&deck] { return deck.getCurrent() == deck.find<ScreenInventory>(); }));
        harness.engine().addTimer(0, false, [this, &deck] {
            deck.find<ScreenInventory>()->fadeOut();
            harness.application().getGameFlow().startMiniGame(2);
        });
        harness.advance(50, 50);
        ScreenStandard* singles = deck.findSecond<ScreenStandard>();
        EXPECT_NE(singles, nullptr);
        EXPECT_TRUE(harness.advanceUntil([singles] {
            const LevelState& level = singles->getLevelState();
            return level.playing && level.running;
        }));
        return *singles;
    }
};

TEST_P(RecordSpeedTest, ANewRecordFallsAtTheLevelsSpeed)
{
    const SpeedCase& speed = GetParam();
    start({{"rogue_chance", "0"}, {"cheat_keys", "1"}});
    ScreenStandard& screen = speed.singles ? playSinglesLevel() : playLevel(speed.level);
    ASSERT_EQ(screen.getLevel(), speed.level);
    if (speed.clockRunning)
        screen.getRecords().startClockSlowdown();
    Record* record = screen.getRecords().replaceRecord(screen.fallingRecords().front());
    ASSERT_NE(record, nullptr);
    const float before = record->getY();
    screen.updateRecords();
    EXPECT_NEAR(record->getY() - before, stepFromTheData(speed.level, speed.clockRunning), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordSpeedTest,
    ::testing::Values(SpeedCase{"FirstLevel", 1, false, false}, SpeedCase{"FirstLevelWithAClock", 1, false, true},
        SpeedCase{"ThirdLevel", 3, false, false}, SpeedCase{"TenthLevel", 10, false, false},
        SpeedCase{"TenthLevelWithAClock", 10, false, true}, SpeedCase{"SinglesLevel", 1, true, false},
        SpeedCase{"SinglesLevelWithAClock", 1, true, true}),
    CaseName());

}
