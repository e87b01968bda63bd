/*
 * Checks the developer keys of the playing screen. Each KeyCase run records what a key can change,
 * types the key with cheat_keys on, lets time pass, and hands the record, the screen and the
 * harness to the case's own expectation lambda. SkippedLevelTest then checks that a digit key
 * leads to a level that plays on its own, with the crates of the levels before it and records a
 * scripted player can catch. The last test types every such key with cheat_keys off and expects no
 * change until Escape pauses and resumes.
 */
#include "game/pieces/Crate.h"
#include "game/play/PlayingTesting.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// What the keys can change, as it was before them.
struct Before {
    int level;
    int caught;
    // Number of pool holders, so a dealt item shows as one more.
    std::size_t items;
    // One record count per crate in crates() order; the u cases compare them index by index.
    std::vector<int> crateCounts;
};

struct KeyCase {
    std::string name;
    std::string keys;
    // Gets the harness too, since the quit case checks its exit codes rather than the screen.
    std::function<void(const Before&, const ScreenStandard&, const ApplicationHarness&)> expect;
};
// Lets gtest print a failing case by its name; gtest finds it by argument-dependent lookup beside
// KeyCase.
void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

std::vector<int> crateCounts(const ScreenStandard& game)
{
    std::vector<int> counts;
    for (const Crate* crate : game.crates())
        counts.push_back(crate->recordCount());
    return counts;
}

class PlayingKeysTest : public PlayingScreenTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Reads through game, so it is called only after start, as the test does.
    Before before() const
    {
        return {
            game->getLevel(), game->getRecords().getRecordsCaught(), game->poolHolders().size(), crateCounts(*game)};
    }
};

// The developer keys, with cheat_keys on.
TEST_P(PlayingKeysTest, ADeveloperKey)
{
    // With cheat_keys at 1 the keys act; the last test in this file types them without it and sees
    // no change.
    start({{"cheat_keys", "1"}});
    // Taken before typing, so each expectation compares against the values from just after start.
    const Before was = before();
    harness.typeText(GetParam().keys);
    // The quit message is read in the pass after the key's.
    harness.advance(100, 50);
    GetParam().expect(was, *game, harness);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayingKeysTest,
    ::testing::Values(
        KeyCase{"TwoSkipsOneLevelAndSpeedsUp", "2",
            [](const Before& was, const ScreenStandard& game, const ApplicationHarness&) {
                EXPECT_EQ(game.getLevel(), was.level + 1);
                // The level's own starting catch count is 2 * level - 2, and the skip adds ten: a
                // skip to level 2 must read 2 + 10 = 12.
                EXPECT_EQ(game.getRecords().getRecordsCaught(), 2 * game.getLevel() - 2 + 10)
                    << "the next level's own start, ten catches on";
            }},
        KeyCase{"FourSkipsThreeLevels", "4",
            [](const Before& was, const ScreenStandard& game, const ApplicationHarness&) {
                // From a fresh start this is level 4, as the SkipCase table also expects for the
                // same key.
                EXPECT_EQ(game.getLevel(), was.level + 3);
            }},
        KeyCase{"SSpeedsTheRecordsUp", "s",
            [](const Before& was, const ScreenStandard& game, const ApplicationHarness&) {
                // Unlike the digit keys, s adds ten catches and leaves the level as it was.
                EXPECT_EQ(game.getRecords().getRecordsCaught(), was.caught + 10);
                EXPECT_EQ(game.getLevel(), was.level);
            }},
        KeyCase{"CDealsAnItem", "C",
            [](const Before& was, const ScreenStandard& game, const ApplicationHarness&) {
                EXPECT_EQ(game.poolHolders().size(), was.items + 1);
            }},
        KeyCase{"GEndsTheGame", "g",
            [](const Before&, const ScreenStandard& game, const ApplicationHarness&) {
                EXPECT_TRUE(game.isGameOver());
                EXPECT_TRUE(game.isHeld());
            }},
        KeyCase{"LEndsTheLevel", "L",
            [](const Before&, const ScreenStandard& game, const ApplicationHarness&) {
                EXPECT_NE(game.getLevelEnd().getScoreCard(), nullptr);
                EXPECT_FALSE(game.getLevelState().running);
            }},
        KeyCase{"PHolds", "p",
            [](const Before&, const ScreenStandard& game, const ApplicationHarness&) { EXPECT_TRUE(game.isHeld()); }},
        KeyCase{"PTwiceLetsGo", "Pp",
            [](const Before&, const ScreenStandard& game, const ApplicationHarness&) { EXPECT_FALSE(game.isHeld()); }},
        KeyCase{"LowerCaseUFillsEveryCrate", "u",
            [](const Before& was, const ScreenStandard& game, const ApplicationHarness&) {
                // Asserted first so the loop's indexing of the new counts stays in range; each
                // crate must gain exactly nine records.
                ASSERT_EQ(crateCounts(game).size(), was.crateCounts.size());
                for (std::size_t i = 0; i < was.crateCounts.size(); ++i)
                    EXPECT_EQ(crateCounts(game)[i], was.crateCounts[i] + 9);
            }},
        KeyCase{"UpperCaseUDoesNothing", "U",
            [](const Before& was, const ScreenStandard& game, const ApplicationHarness&) {
                // Only the lower-case u fills crates; the upper-case one leaves every count
                // unchanged.
                EXPECT_EQ(crateCounts(game), was.crateCounts);
            }},
        KeyCase{"QQuits", "q",
            [](const Before&, const ScreenStandard&, const ApplicationHarness& harness) {
                // Quitting shows up as exactly one exit code recorded by the harness.
                EXPECT_EQ(harness.exitCodes().size(), 1u);
            }}),
    [](const auto& info) { return info.param.name; });

struct SkipCase {
    std::string name;
    std::string key;
    int level;
    // As many as a game played up to that level has.
    std::size_t crates;
};
void PrintTo(const SkipCase& skip, std::ostream* out) { *out << skip.name; }

class SkippedLevelTest : public PlayingScreenTest, public ::testing::WithParamInterface<SkipCase> {};

// The level a digit key leads to is played: its records fall and are
// caught, and its crates are those of the levels before it.
TEST_P(SkippedLevelTest, IsPlayed)
{
    start({{"cheat_keys", "1"}});
    harness.typeText(GetParam().key);
    // Lets the key's pass and the one after it run before waiting for the new level's intro to
    // end.
    harness.advance(100, 50);
    ASSERT_TRUE(untilPlaying()) << "its intro ends";
    EXPECT_EQ(game->getLevel(), GetParam().level);
    // The table follows the crate growth checked in the playing screen tests: two crates on level
    // 2, three on 4, five on 6.
    EXPECT_EQ(game->crates().size(), GetParam().crates);
    // Asserted so the scripted player has a record to catch.
    ASSERT_FALSE(game->fallingRecords().empty());
    const int caught = game->getRecords().getRecordsCaught();
    ScriptedPlayer player(harness, *game);
    // Passes only if at least one more record is caught within a minute of play.
    EXPECT_TRUE(player.playUntil([&] { return game->getRecords().getRecordsCaught() > caught; }, minute));
}

INSTANTIATE_TEST_SUITE_P(Keys, SkippedLevelTest,
    ::testing::Values(SkipCase{"Two", "2", 2, 2}, SkipCase{"Four", "4", 4, 3}, SkipCase{"Six", "6", 6, 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayingScreenTest, WithoutCheatKeysOnlyEscapeDoesAnything)
{
    start();
    const int level = game->getLevel();
    const int caught = game->getRecords().getRecordsCaught();
    const std::size_t items = game->poolHolders().size();
    const std::vector<int> counts = crateCounts(*game);
    // Every digit key from 2 to 9 and both cases of each letter key used above.
    harness.typeText("23456789SsCcGgLlPpQqUu");
    harness.advance(500, 50);
    EXPECT_EQ(game->getLevel(), level);
    EXPECT_EQ(game->getRecords().getRecordsCaught(), caught);
    EXPECT_EQ(game->poolHolders().size(), items);
    EXPECT_EQ(crateCounts(*game), counts);
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->getLevelEnd().getScoreCard(), nullptr);
    EXPECT_FALSE(game->isHeld());
    EXPECT_TRUE(harness.exitCodes().empty());
    // Escape acts without cheat_keys: one press pauses, a second resumes, each followed by an
    // advance so it is handled.
    harness.pressKey("Escape");
    harness.advance(50, 50);
    EXPECT_TRUE(game->isPaused());
    harness.pressKey("Escape");
    harness.advance(50, 50);
    EXPECT_FALSE(game->isPaused());
}

}
