/*
 * Tests the shared UnlockGoals table, read from the properties unlockGoal0 to unlockGoal8 in a
 * temporary data folder. Each test builds its table through goalsOf, which drops the old instance
 * and writes new goals so that instance() reads them; the fixture drops it again on teardown.
 * update sets the stage from a collected count. The tests read that stage both through getStage
 * and by walking isUnlocked up from stage 0, so the two must agree.
 */
#include "state/UnlockGoals.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

namespace {

// Turns each threshold into a property named after its index, so {0, 5} becomes unlockGoal0=0 and
// unlockGoal1=5.
TempWorkspace::Entries goals(const std::vector<int>& thresholds)
{
    TempWorkspace::Entries properties;
    for (std::size_t k = 0; k < thresholds.size(); ++k)
        properties["unlockGoal" + std::to_string(k)] = std::to_string(thresholds[k]);
    return properties;
}

class UnlockGoalsTest : public ::testing::Test {
protected:
    ~UnlockGoalsTest() override { UnlockGoals::destroyInstance(); }

    UnlockGoals& goalsOf(const std::vector<int>& thresholds)
    {
        // The instance is dropped before the goals are written, so instance() reads these goals
        // and not an earlier table.
        UnlockGoals::destroyInstance();
        workspace.writeMinimalData(goals(thresholds));
        return UnlockGoals::instance();
    }

    // Stops at the first locked stage or at lastStage, giving the highest stage reached without a
    // gap.
    int stageOf(const UnlockGoals& table)
    {
        int stage = 0;
        while (stage < UnlockGoals::lastStage && table.isUnlocked(stage + 1))
            ++stage;
        return stage;
    }

    TempWorkspace workspace;
};

const std::vector<int> ordered = {0, 5, 10, 20, 40, 80, 160, 320, 640};

struct StageCase {
    const char* name;
    int collected;
    int stage;
    int currentGoal;
    int nextGoal;
    std::string title;
    std::string key;
};

void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

class UnlockStageTest : public UnlockGoalsTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(UnlockStageTest, CountGivesStageGoalsAndNextUnlock)
{
    UnlockGoals& table = goalsOf(ordered);
    table.update(GetParam().collected);
    EXPECT_EQ(stageOf(table), GetParam().stage);
    EXPECT_EQ(table.getStage(), GetParam().stage);
    EXPECT_EQ(table.goalOf(table.getStage()), GetParam().currentGoal);
    EXPECT_EQ(table.nextGoalOf(table.getStage()), GetParam().nextGoal);
    EXPECT_EQ(UnlockGoals::titleOf(table.getStage()), GetParam().title);
    EXPECT_EQ(table.stageKey(), GetParam().key);
}

// A count equal to a goal reaches it: 5 gives stage 1 while 4 stays at 0. At stage 8, goal 640,
// the next goal repeats the current one, the title and key are empty, and larger counts go no
// further.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockStageTest,
    ::testing::Values(
        StageCase{"Nothing", 0, 0, 0, 5, "TURNTABLES", "turntable"},
        StageCase{"JustBelowAGoal", 4, 0, 0, 5, "TURNTABLES", "turntable"},
        StageCase{"EqualToAGoal", 5, 1, 5, 10, "GOLD RECORDS", "goldRecordUnlock"},
        StageCase{"Clocks", 10, 2, 10, 20, "CLOCKS", "clock"},
        StageCase{"Adapters", 39, 3, 20, 40, "45 ADAPTERS", "cleaner"},
        StageCase{"Platinum", 40, 4, 40, 80, "PLATINUM RECORDS", "platinumRecordUnlock"},
        StageCase{"PlatinumAdapters", 80, 5, 80, 160, "PLATINUM ADAPTERS", "cleanerPlatinum"},
        StageCase{"Store", 160, 6, 160, 320, "STORE OPENING!", "storeOpening"},
        StageCase{"Retirement", 320, 7, 320, 640, "RETIREMENT", "retirement"},
        StageCase{"Last", 640, 8, 640, 640, "", ""},
        StageCase{"BeyondTheLast", 100000, 8, 640, 640, "", ""}),
    CaseName());

TEST_F(UnlockGoalsTest, StageZeroIsAlwaysUnlockedAndTheLastUnlocksEverything)
{
    UnlockGoals& table = goalsOf(ordered);
    EXPECT_TRUE(table.isUnlocked(0));
    EXPECT_FALSE(table.isUnlocked(1));
    table.update(640);
    for (int n = 0; n <= UnlockGoals::lastStage; ++n)
        EXPECT_TRUE(table.isUnlocked(n)) << n;
}

// With 15 collected, index 2 (goal 10) is reached but index 1 (goal 30) is not. stageOf still
// gives 2, so isUnlocked must follow the stage and not each goal on its own.
TEST_F(UnlockGoalsTest, UnorderedGoalsGiveTheHighestReachedIndex)
{
    UnlockGoals& table = goalsOf({5, 30, 10, 40, 50, 60, 70, 80, 90});
    table.update(15);
    EXPECT_EQ(stageOf(table), 2);
}

// One table serves every profile: a profile with fewer records than the
// first goal must not keep the stage of the profile before it.
TEST_F(UnlockGoalsTest, EachUpdateStartsFromStageZero)
{
    // 200 reaches every goal up to 160, giving stage 6. A count of 1 is below the first goal of 3,
    // so the stage must fall back to 0 and not keep 6.
    UnlockGoals& table = goalsOf({3, 5, 10, 20, 40, 80, 160, 320, 640});
    table.update(200);
    ASSERT_EQ(stageOf(table), 6);
    table.update(1);
    EXPECT_EQ(stageOf(table), 0);
    EXPECT_FALSE(table.isUnlocked(1));
}

TEST_F(UnlockGoalsTest, AMissingGoalIsTheResourceError)
{
    UnlockGoals::destroyInstance();
    // Only eight goals are written, so loading the ninth fails and the error names it.
    workspace.writeMinimalData(goals({0, 5, 10, 20, 40, 80, 160, 320}));
    try {
        UnlockGoals::instance();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to load property: unlockGoal8");
    }
}

}
