#include "engine/Engine.h"
#include "engine/MusicStream.h"
#include "engine/ResourceManager.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/GameTesting.h"
#include "game/play/PlayingTesting.h"
#include "game/pieces/Record.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

// Small rule faults met in play, each on the shipped game: what happens now.

namespace {

const ApplicationHarness::Entries itemsUnlocked = {{"unlockGoal1", "0"}, {"unlockGoal2", "0"},
    {"unlockGoal3", "0"}, {"unlockGoal4", "0"}, {"unlockGoal5", "0"}, {"unlockGoal6", "0"}};

class RuleFaultTest;

struct RuleFaultCase {
    std::string name;
    ApplicationHarness::Entries properties;
    bool tipsSeen;
    std::function<void(RuleFaultTest&)> check;
};
void PrintTo(const RuleFaultCase& fault, std::ostream* out) { *out << fault.name; }

class RuleFaultTest : public PlayingScreenTest, public ::testing::WithParamInterface<RuleFaultCase> {
public:
    ScreenStandard& screen() { return *game; }
    ApplicationHarness& driver() { return harness; }
    RecordHolder* dealt(int kind) { return dealReady(kind); }
    static platform::Point middleOf(const SpriteContainer& item) { return centre(item); }

    // How many draws of the generator the action takes.
    static int drawsOf(const std::function<void()>& action)
    {
        platform::Random::seed(4242);
        action();
        const int next = platform::Random::next();
        platform::Random::seed(4242);
        int draws = 0;
        while (draws < 100 && platform::Random::next() != next)
            ++draws;
        return draws;
    }

    float volumeOf(const std::string& musicKey)
    {
        MusicStream* stream = harness.engine().addStream(ResourceManager::instance().getProperty(musicKey), true);
        return platform::audio::streamVolume(stream->handle());
    }
};

TEST_P(RuleFaultTest, WhatHappensNow)
{
    start(GetParam().properties, GetParam().tipsSeen);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(Faults, RuleFaultTest,
    ::testing::Values(
        // A turntable picks a genre's music while a clock runs that started
        // before any genre music: it plays on at its own volume afterwards.
        RuleFaultCase{"GenreMusicChosenDuringAClockKeepsItsVolume", itemsUnlocked, true,
            [](RuleFaultTest& test) {
                RecordHolder* clock = test.dealt(3);
                test.driver().click(RuleFaultTest::middleOf(*clock).x, RuleFaultTest::middleOf(*clock).y);
                ASSERT_EQ(test.screen().getRecords().getRunningClocks(), 1);
                test.screen().getMusic().selectGenreMusic(0);
                test.screen().getMusic().playGenreMusic();
                EXPECT_FLOAT_EQ(test.volumeOf("music_rock"), 100);
                ASSERT_TRUE(test.driver().advanceUntil(
                    [&] { return test.screen().getRecords().getRunningClocks() == 0; }, 60000));
                EXPECT_FLOAT_EQ(test.volumeOf("music_rock"), 100) << "not turned down to nothing";
            }},
        // The records of a level draw only the start heights the level uses:
        // per record its cover and its scratch roll and its speed, one
        // platinum column, and the heights (none for the first level's
        // right-hand record).
        RuleFaultCase{"TheFirstLevelsRecordsDrawOnlyTheHeightsTheyUse", {}, true,
            [](RuleFaultTest& test) {
                ASSERT_EQ(test.screen().getLevel(), 1);
                EXPECT_EQ(RuleFaultTest::drawsOf([&] { test.screen().getRecords().createRecords(0, 0); }), 12);
                test.screen().advanceLevel(true);
                ASSERT_EQ(test.screen().getLevel(), 2);
                EXPECT_EQ(RuleFaultTest::drawsOf([&] { test.screen().getRecords().createRecords(0, 0); }), 13);
            }},
        // Only regular files whose names end in an image extension, in any
        // case, are covers: not a download's part file, nor a folder named
        // like a picture.
        RuleFaultCase{"TheCatalogueTakesOnlyPictureFiles", {}, true,
            [](RuleFaultTest& test) {
                const std::filesystem::path custom =
                    test.driver().workspace().root() / "offlineDemo" / "covers" / "static" / "custom";
                std::filesystem::create_directories(custom / "sub.png");
                for (const char* name : {"A - B - 1.jpg.part", "C - D - 2.JPG", "notes.txt"})
                    test.driver().workspace().writeFile(
                        std::filesystem::relative(custom / name, test.driver().workspace().root()).string(), "x");
                CoverCatalogue::instance().rescan("custom");
                const std::vector<std::string> pictures = CoverCatalogue::instance().picturesOf("custom");
                ASSERT_EQ(pictures.size(), 1u);
                EXPECT_NE(pictures.front().find("C - D - 2.JPG"), std::string::npos);
            }},
        // Every record may be scratched here, but the first lesson's record,
        // which the guide says will go into its crate by itself, is not.
        RuleFaultCase{"TheFirstLessonsRecordIsANormalOne", {{"scratched_chance", "1"}}, false,
            [](RuleFaultTest& test) {
                const int lessonColumn = ResourceManager::instance().getPropertyInt("record_col2_x");
                int lessonRecords = 0;
                for (const Record* record : test.screen().fallingRecords()) {
                    const bool lesson = static_cast<int>(record->getX()) == lessonColumn;
                    lessonRecords += lesson ? 1 : 0;
                    EXPECT_EQ(record->isScratched(), !lesson) << record->getX();
                }
                EXPECT_EQ(lessonRecords, 1);
            }}),
    CaseName());

}
