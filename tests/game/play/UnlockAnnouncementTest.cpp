#include "game/GameTesting.h"
#include "game/collection/ScreenInventory.h"
#include "game/play/LevelStats.h"
#include "game/play/PlayingTesting.h"
#include "game/play/ScoreCard.h"
#include "menus/ScreenSplash.h"
#include "state/UnlockGoals.h"
#include "support/CaseName.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The first level played by the player to its end, from a collection of
// some records; what the score card announces after it, and what the guide
// says.
class UnlockAnnouncementTest : public PlayingScreenTest {
protected:
    void playFirstLevelFrom(int collected)
    {
        harness.application().getInventory()->collectedCount = collected;
        ScriptedPlayer player(harness, *game);
        ASSERT_TRUE(player.playUntil([this] { return scoreCardOpen(); }, 5 * minute));
    }

    // Time runs on in frames; each unlock title the card shows above
    // "UNLOCKED" and each page the guide says are noted as they come, and
    // each page is read (his OK pressed).
    void watch(std::uint32_t milliseconds)
    {
        for (std::uint32_t waited = 0; waited < milliseconds; waited += 50) {
            harness.advance(50, 50);
            noteBanner();
            const std::string page = guide().currentPage();
            if (!page.empty() && (pagesRead.empty() || pagesRead.back() != page))
                pagesRead.push_back(page);
            const Scene scene = harness.scene();
            if (const SceneEntry* ok = scene.find("button_pindleOK"); ok && ok->visible)
                harness.click(static_cast<int>(ok->x) + 10, static_cast<int>(ok->y) + 10);
        }
    }

    void noteBanner()
    {
        const std::vector<std::string> texts = harness.scene().texts();
        const auto shown = [&texts](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        if (!shown("UNLOCKED"))
            return;
        for (int stage = 0; stage < UnlockGoals::lastStage; ++stage) {
            const std::string title = UnlockGoals::titleOf(stage);
            if (shown(title) && (titlesSeen.empty() || titlesSeen.back() != title))
                titlesSeen.push_back(title);
        }
    }

    // The guide's first page of the tip on what reaching the stage unlocks.
    std::string tipOf(int stage) { return pagesOf("pindle_unlocked_" + UnlockGoals::keyOf(stage - 1)).front(); }

    bool read(const std::string& page) const
    {
        return std::find(pagesRead.begin(), pagesRead.end(), page) != pagesRead.end();
    }

    static int goal(int stage) { return propertyInt("unlockGoal" + std::to_string(stage)); }

    ScreenDeck& deck() { return harness.application().getScreenDeck(); }

    bool toldOf(int stage) { return harness.application().getInventory()->flags[unlockTip(stage)]; }
    static std::string unlockTip(int stage) { return "pindle_unlocked_" + UnlockGoals::keyOf(stage - 1); }

    // The first level played to its end from one record short of the first
    // goal's stack, Next level pressed as soon as the inventory screen
    // offers it, and the next level left at once for the main menu (Esc,
    // the in-game menu's Main menu, its OK): the guide's time has not come.
    void leaveTheNextLevelBeforeTheGuidesWord()
    {
        start({{"crate_capacity", "5"}});
        playFirstLevelFrom(goal(1) - 5);
        ASSERT_TRUE(harness.advanceUntil([this] { return deck().getCurrent() == deck().find<ScreenInventory>(); }));
        ASSERT_TRUE(harness.goOnFromInventory(1000));
        ASSERT_TRUE(harness.advanceUntil([this] { return game->canPause(); }, 1000));
        leaveForTheMainMenu();
        ASSERT_EQ(deck().getCurrent(), deck().find<ScreenSplash>());
        ASSERT_FALSE(toldOf(1)) << "left before the guide's time";
    }

    std::vector<std::string> titlesSeen;
    std::vector<std::string> pagesRead;
};

struct UnlockCase {
    std::string name;
    ApplicationHarness::Entries properties;
    // The collection before the level, this much short of the first goal.
    int shortOfFirstGoal;
    // The stages the level reaches, announced in this order.
    std::vector<int> stages;
};
void PrintTo(const UnlockCase& unlock, std::ostream* out) { *out << unlock.name; }

class UnlockedInALevelTest : public UnlockAnnouncementTest, public ::testing::WithParamInterface<UnlockCase> {};

// Every goal the collection reaches in a level is announced on the score
// card, one after the other, and the guide tells of each.
TEST_P(UnlockedInALevelTest, EachGoalIsAnnouncedAndTold)
{
    start(GetParam().properties);
    playFirstLevelFrom(goal(1) - GetParam().shortOfFirstGoal);
    watch(30000);
    std::vector<std::string> titles;
    for (const int stage : GetParam().stages)
        titles.push_back(UnlockGoals::titleOf(stage - 1));
    EXPECT_EQ(titlesSeen, titles);
    for (const int stage : GetParam().stages)
        EXPECT_TRUE(read(tipOf(stage))) << "the guide tells of stage " << stage;
    EXPECT_EQ(harness.application().getScreenDeck().getCurrent(),
        harness.application().getScreenDeck().find<ScreenInventory>());
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockedInALevelTest,
    ::testing::Values(UnlockCase{"ReachedWhileTheCratesEmpty", {{"crate_capacity", "5"}}, 5, {1}},
        UnlockCase{"OneShortBeforeTheLevel", {{"crate_capacity", "1"}}, 1, {1}},
        UnlockCase{"TwoGoalsInOneLevel", {{"crate_capacity", "3"}, {"unlockGoal2", "12"}}, 1, {1, 2}}),
    CaseName());

// The guide's word on an unlock comes after Next level was pressed on the
// inventory screen before its time: over the next level.
TEST_F(UnlockAnnouncementTest, TheGuideTellsOfItAfterNextLevelWasPressed)
{
    start({{"crate_capacity", "5"}});
    playFirstLevelFrom(goal(1) - 5);
    ScreenDeck& deck = harness.application().getScreenDeck();
    ASSERT_TRUE(harness.advanceUntil([&deck] { return deck.getCurrent() == deck.find<ScreenInventory>(); }));
    ASSERT_TRUE(harness.goOnFromInventory(1000));
    ASSERT_FALSE(harness.application().getInventory()->flags["pindle_unlocked_" + UnlockGoals::keyOf(0)])
        << "pressed before the guide's time";
    watch(5000);
    EXPECT_TRUE(read(tipOf(1)));
    EXPECT_EQ(deck.getCurrent(), game);
}

// Left for the main menu before the guide's time, the level's unlock waits:
// nothing is said over the menu, and the guide tells of it once the game
// is played again.
TEST_F(UnlockAnnouncementTest, TheGuidesWordWaitsWhileTheGameIsLeftForTheMainMenu)
{
    leaveTheNextLevelBeforeTheGuidesWord();
    if (HasFatalFailure())
        return;
    watch(10000);
    EXPECT_EQ(pagesRead, std::vector<std::string>()) << "nothing over the main menu";
    EXPECT_FALSE(toldOf(1));
    harness.clickPlay();
    ASSERT_TRUE(harness.goOnFromInventory());
    watch(10000);
    EXPECT_TRUE(read(tipOf(1))) << "told once the game is played again";
    EXPECT_EQ(deck().getCurrent(), game);
}

// Another profile chosen at the main menu plays a new game: the unlock the
// last player reached is not told to the new one.
TEST_F(UnlockAnnouncementTest, AnotherProfileIsNotToldOfTheLastPlayersUnlock)
{
    leaveTheNextLevelBeforeTheGuidesWord();
    if (HasFatalFailure())
        return;
    harness.application().addProfile("Bob");
    ASSERT_TRUE(harness.application().selectProfile("Bob"));
    harness.markTipsSeen();
    harness.clickPlay();
    ASSERT_TRUE(untilPlaying()) << "Bob's first level";
    watch(10000);
    EXPECT_FALSE(read(tipOf(1)));
    EXPECT_FALSE(toldOf(1)) << "Bob has unlocked nothing";
    EXPECT_EQ(deck().getCurrent(), game);
}

struct CountCase {
    std::string name;
    int start;
    int target;
    int stage;
    std::string goalLabel;
    std::string nextItem;
    std::string percent;
};
void PrintTo(const CountCase& count, std::ostream* out) { *out << count.name; }

class RecordStackCountTest : public ::testing::TestWithParam<CountCase> {
protected:
    // Goals of the test's own.
    GamePieces pieces{{{"unlockGoal1", "10"}, {"unlockGoal2", "30"}, {"unlockGoal3", "60"}, {"unlockGoal4", "90"},
        {"unlockGoal5", "170"}, {"unlockGoal6", "280"}, {"unlockGoal7", "450"}, {"unlockGoal8", "1000"}}};
};

// The card counts from the collection before the level to the collection
// now: a goal reached is the one it counts from, towards the next.
TEST_P(RecordStackCountTest, CountsTowardsTheGoalAfterTheOneReached)
{
    const CountCase& count = GetParam();
    UnlockGoals::instance().update(count.start);
    ScoreCard card(&pieces.engine(), LevelStats{}, count.start, count.target);
    for (int counted = count.start; counted < count.target; ++counted)
        card.step();
    EXPECT_EQ(card.reachedStage(), count.stage);
    const std::vector<std::string> texts = pieces.harness().scene().texts();
    for (const std::string& text : {count.goalLabel, count.nextItem, count.percent}) {
        if (!text.empty()) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, RecordStackCountTest,
    ::testing::Values(CountCase{"ShortOfTheGoal", 5, 9, 0, "9 of 10 records until", "TURNTABLES", "90%"},
        CountCase{"OnTheGoal", 5, 10, 1, "0 of 20 records until", "GOLD RECORDS", "0%"},
        CountCase{"PastTheGoal", 9, 31, 2, "1 of 30 records until", "CLOCKS", "3%"},
        CountCase{"PastTheLastGoal", 990, 1005, 8, "1005 records collected", "", "100% COMPLETE!"}),
    CaseName());

}
