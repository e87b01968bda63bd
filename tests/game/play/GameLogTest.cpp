/*
 * Checks GameLog's time text over a table of seconds, and whether a log file is written for a
 * player's name while the playtest logging switch is off. Each case struct has a PrintTo that
 * prints only its name, and each suite's name generator uses that same name, so reports show the
 * case names.
 */
#include "game/play/GameLog.h"
#include "game/GameTesting.h"

#include <gtest/gtest.h>

namespace {

struct TimeCase {
    std::string name;
    int seconds;
    std::string text;
};
// Prints only the case's name.
void PrintTo(const TimeCase& time, std::ostream* out) { *out << time.name; }

class GameLogTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(GameLogTimeTest, MinutesAndTwoDigitSeconds)
{
    EXPECT_EQ(GameLog::formatTime(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, GameLogTimeTest,
    ::testing::Values(TimeCase{"Nothing", 0, "0:00"}, TimeCase{"UnderAMinute", 59, "0:59"},
        TimeCase{"LeadingZero", 65, "1:05"}, TimeCase{"TenMinutes", 600, "10:00"}, TimeCase{"AnHour", 3600, "60:00"}),
    [](const auto& info) { return info.param.name; });

struct PlayerCase {
    std::string name;
    std::string player;
    bool enabled;
};
void PrintTo(const PlayerCase& player, std::ostream* out) { *out << player.name; }

class GameLogPlayerTest : public ::testing::TestWithParam<PlayerCase> {};

// With the switch off only play testers, by their name, get a log.
TEST_P(GameLogPlayerTest, WrittenForPlayTestersOnly)
{
    // Switches logging off, so only the name decides whether a log is written.
    GamePieces pieces(TempWorkspace::Entries{{"enable_playtest_logging", "0"}});
    GameLog log(GetParam().player);
    EXPECT_EQ(log.isEnabled(), GetParam().enabled);
    EXPECT_EQ(log.getPath().empty(), !GetParam().enabled);
    log.logGameStart();
    // The log is written under offlineDemo/gamelogs with the player's name in the file name.
    EXPECT_EQ(pieces.workspace().exists("offlineDemo/gamelogs/gamelog_" + GetParam().player + ".txt"),
        GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Names, GameLogPlayerTest,
    ::testing::Values(PlayerCase{"PlainName", "Ann", false}, PlayerCase{"Tester", "PLAYTEST", true},
        PlayerCase{"TesterAmongOtherLetters", "xPLAYTESTy", true}, PlayerCase{"LowerCase", "playtest", false}),
    [](const auto& info) { return info.param.name; });

}
