/*
 * Checks the score card's unlock banner against its card. For each unlock stage, the parametrised
 * test brings the game pieces to that stage and builds a ScoreCard with that stage's unlock goal.
 * It then announces the next unlock and, after 2.5 s of frames, requires the title and "UNLOCKED"
 * to each show once inside the card's single "stats_bg" box. The PlatinumAdapters case also saves
 * that frame as a picture. A second test hides and shows a card and checks that the banner text
 * goes and comes with it.
 */
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "game/GameTesting.h"
#include "game/play/LevelStats.h"
#include "game/play/ScoreCard.h"
#include "state/UnlockGoals.h"
#include "support/CaseName.h"
#include "support/LayoutBoxes.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One unlock stage and the title its banner is expected to show.
struct BannerCase {
    std::string name;
    // The stage whose item the count has just reached.
    int stage;
    std::string title;
};
void PrintTo(const BannerCase& banner, std::ostream* out) { *out << banner.name; }

class UnlockBannerTest : public ::testing::TestWithParam<BannerCase> {
protected:
    GamePieces pieces;
};

// Every unlock text of the data, with "UNLOCKED" under it, lies on the card
// it is announced on.
TEST_P(UnlockBannerTest, FitsItsCard)
{
    const BannerCase& banner = GetParam();
    pieces.reachStage(banner.stage);
    // The stage the pieces reached must name the case's title, so a mismatch between the data and
    // the case fails here rather than as a layout fault.
    ASSERT_EQ(UnlockGoals::titleOf(UnlockGoals::instance().getStage()), banner.title);
    pieces.runEffects();
    // Unlock goals are numbered from 1, so stage 0 reads "unlockGoal1" and stage 7 reads
    // "unlockGoal8".
    const int goal = ResourceManager::instance().getPropertyInt("unlockGoal" + std::to_string(banner.stage + 1));
    ScoreCard card(&pieces.engine(), LevelStats{}, goal, goal);
    pieces.run(1000);
    card.announceUnlock(banner.stage + 1);
    pieces.run(2500);

    const Scene scene = pieces.harness().scene();
    const std::vector<LayoutBox> frame = visibleBoxes(scene, "stats_bg");
    // Exactly one visible card background is the frame that every banner text must lie inside.
    ASSERT_EQ(frame.size(), 1u);
    // Each text must be drawn exactly once, so a duplicate or missing banner fails before the
    // layout check.
    for (const std::string& text : {banner.title, std::string("UNLOCKED")}) {
        const std::vector<LayoutBox> shown = visibleBoxes(scene, text);
        ASSERT_EQ(shown.size(), 1u) << text;
        expectInside(shown, frame.front());
    }
    if (banner.name == "PlatinumAdapters") {
        pieces.harness().pass();
        std::filesystem::create_directories(screenshotFolder());
        EXPECT_TRUE(savePng(screenshotFolder() / "scorecard_longestUnlock.png", pieces.harness().frame()))
            << "for a person to look at";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryUnlock, UnlockBannerTest,
    ::testing::Values(BannerCase{"Turntables", 0, "TURNTABLES"}, BannerCase{"GoldRecords", 1, "GOLD RECORDS"},
        BannerCase{"Clocks", 2, "CLOCKS"}, BannerCase{"Adapters", 3, "45 ADAPTERS"},
        BannerCase{"PlatinumRecords", 4, "PLATINUM RECORDS"}, BannerCase{"PlatinumAdapters", 5, "PLATINUM ADAPTERS"},
        BannerCase{"StoreOpening", 6, "STORE OPENING!"}, BannerCase{"Retirement", 7, "RETIREMENT"}),
    CaseName());

TEST(ScoreCardTest, TheBannerHidesAndShowsWithItsCard)
{
    GamePieces pieces;
    pieces.runEffects();
    ScoreCard card(&pieces.engine(), LevelStats{}, 0, 10);
    // Unlock 1 is the Turntables case's stage 0 plus one, which is why "TURNTABLES" is the title
    // looked for below.
    card.announceUnlock(1);
    pieces.run(2500);
    card.hide();
    EXPECT_TRUE(visibleBoxes(pieces.harness().scene(), "TURNTABLES").empty());
    EXPECT_TRUE(visibleBoxes(pieces.harness().scene(), "UNLOCKED").empty());
    card.show();
    // Only "UNLOCKED" is counted once the card is shown again.
    EXPECT_EQ(visibleBoxes(pieces.harness().scene(), "UNLOCKED").size(), 1u);
}

}
