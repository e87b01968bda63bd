/*
 * Drives the shipped game end to end through the application harness, from the title to a finished
 * first level. A scripted player makes the moves.
 */
#include "app/Application.h"
#include "engine/ResourceManager.h"
#include "game/Crate.h"
#include "game/ScoreCard.h"
#include "game/ScreenStandard.h"
#include "platform/Random.h"
#include "shell/ScreenDeck.h"
#include "support/ApplicationHarness.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t minute = 60000;

// The shipped game, started as a player starts it: the title, a click on
// it, the first level's intro.
class PlayingScreenTest : public ::testing::Test {
protected:
    void start(const ApplicationHarness::Entries& properties = {})
    {
        harness.useShippedData(properties);
        harness.start();
        // Half a second passes in 50 ms steps before the title's click.
        harness.advance(500, 50);
        // Seeded just before the click, so the level that click starts deals the same way in every
        // run.
        platform::Random::seed(7);
        harness.click(512, 384);
        game = harness.application().getScreenDeck().find<ScreenStandard>();
        ASSERT_NE(game, nullptr) << "the title's click starts a game";
        ASSERT_TRUE(untilPlaying()) << "the first level's intro ends";
    }

    bool untilPlaying()
    {
        // At most 400 passes of 50 ms, which is 20 seconds of game time, for the intro to end;
        // false if it never does.
        for (int pass = 0; pass < 400; ++pass) {
            if (game->isPlaying() && game->isRunning())
                return true;
            harness.advance(50, 50);
        }
        return false;
    }

    bool scoreCardOpen() const { return game->getScoreCard() != nullptr; }

    ApplicationHarness harness;
    ScreenStandard* game = nullptr;
};

TEST_F(PlayingScreenTest, ThePlayerFinishesTheFirstLevelAndItsCoversAreSaved)
{
    start();
    ScriptedPlayer player(harness, *game);
    // The level is over once its score card opens, and five minutes of game time is the limit.
    ASSERT_TRUE(player.playUntil([this] { return scoreCardOpen(); }, 5 * minute));
    EXPECT_EQ(game->crates().size(), 1u);
    // Plain, gold and platinum filings together must at least fill the one crate's capacity and
    // must equal the inventory's collected count.
    const int filed = game->getLevelStats().plainFiled + game->getLevelStats().goldFiled
        + game->getLevelStats().platinumFiled;
    EXPECT_GE(filed, ResourceManager::instance().getPropertyInt("crate_capacity"));
    EXPECT_EQ(harness.application().getInventory()->collectedCount, filed);
}

}
