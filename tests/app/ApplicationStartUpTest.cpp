#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "app/WindowProcedure.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "support/CaseName.h"
#include "support/AlbumService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

const std::string connectionTestRequest = "POST /onca/soap?Service=AWSECommerceService HTTP/1.1";

TEST(ApplicationStartUpTest, RunsItsStepsInOrder)
{
    ApplicationHarness harness{{"enable_logging", "1"}};
    harness.start();
    harness.turn();
    EXPECT_TRUE(logHasInOrder(harness.logLines(),
        {
            "Constructing Application",
            "Constructing Engine",
            "Profiles save file nonexistent, not loading profiles.",
            "No profile chosen, not loading inventory.",
            "Making Window",
            "Initializing Engine",
            "Initialized Engine Properly",
            "Adding Sprite internetTestBackground",
            "Adding Sprite internetTest",
            "Beginning rendering.",
            // The main initialisation: the game window, the loading screen,
            // the preloaded picture.
            "Activating Window",
            "Making Window",
            "Initializing Engine",
            "Adding Sprite loadingBackground",
            "Adding Sprite blackground",
            "Adding Sprite loadingBackground_bright",
            "Beginning rendering.",
            "Adding Sprite splash",
            "Starting main game loop",
            "Started Idle Loop",
            "Checking Timers",
            "Rendering",
            "Beginning rendering.",
            "Finished Idle Loop",
        }));
}

TEST(ApplicationStartUpTest, TestsTheConnectionInTheSmallWindowFirst)
{
    AlbumService server;
    ApplicationHarness harness{{"enable_logging", "1"}, {"cheat_skipFauxIntro", "0"}, {"aws_endpoint", server.endpoint()}};
    Application& application = harness.start();
    EXPECT_EQ(server.requestLines(), std::vector<std::string>{connectionTestRequest});
    EXPECT_TRUE(logHasInOrder(harness.logLines(),
        {"Making Window", "Adding Sprite internetTest", "Testing SOAP.", "Finished Testing SOAP.",
            "Starting main game loop"}));
    ASSERT_NE(application.getWindow(), nullptr);
    EXPECT_FALSE(application.getWindow()->isFullScreen());
    EXPECT_EQ(harness.engine().getWidth(), ApplicationHarness::internetTestWidth);
    EXPECT_EQ(harness.engine().getHeight(), ApplicationHarness::internetTestHeight);

    // The test screen stays a second, then the game window replaces it.
    harness.advance(990);
    EXPECT_EQ(harness.visibleSprites(), (std::vector<std::string>{"internetTestBackground", "internetTest"}));
    harness.advance(10);
    EXPECT_EQ(harness.engine().getWidth(), 1024);
    EXPECT_EQ(harness.engine().getHeight(), 768);
    EXPECT_TRUE(application.getWindow()->isFullScreen());
    EXPECT_EQ(harness.scene().find("internetTest"), nullptr) << "the test screen is gone";
    EXPECT_NE(harness.scene().find("loadingBackground"), nullptr);
    harness.advance(100);
    EXPECT_TRUE(harness.exitCodes().empty()) << "the start-up window's end does not end the game";
}

TEST(ApplicationStartUpTest, AFailedMainInitialisationEndsTheGameWithItsMessage)
{
    AlbumService server;
    ApplicationHarness harness{{"cheat_skipFauxIntro", "0"}, {"aws_endpoint", server.endpoint()}};
    std::filesystem::remove(harness.workspace().root() / "data/images/loadingbackground.png");
    Application& application = harness.start();
    platform::Clock::advance(1000);
    try {
        harness.turn();
        FAIL() << "the game went on";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot create texture: data\\images\\loadingbackground.png");
    }
    EXPECT_EQ(harness.engine().getErrorText(), "Cannot create texture: data\\images\\loadingbackground.png");
    application.shutdown();
    EXPECT_EQ(application.getWindow(), nullptr) << "as the entry point does before it shows the message";
}

struct SkipCase {
    std::string name;
    std::string skip;
    bool connectionTested;
    bool wipeShown;
};
void PrintTo(const SkipCase& skipCase, std::ostream* out) { *out << skipCase.name; }

class ApplicationSkipTest : public ::testing::TestWithParam<SkipCase> {};

// The connection test is skipped for exactly 1; any other number but 0
// still skips the wipe.
TEST_P(ApplicationSkipTest, SkipsTheConnectionTestAndTheWipe)
{
    AlbumService server;
    ApplicationHarness harness{{"cheat_skipFauxIntro", GetParam().skip}, {"aws_endpoint", server.endpoint()}};
    Application& application = harness.start();
    EXPECT_EQ(server.requestLines().size(), GetParam().connectionTested ? 1u : 0u);
    if (!GetParam().connectionTested) {
        EXPECT_TRUE(application.getWindow()->isFullScreen()) << "the game window from the start of the loop";
        EXPECT_EQ(harness.engine().getWidth(), 1024);
    }
    // The main menu's picture (faded in) right after the main initialisation,
    // or only once the wipe has run.
    harness.advance(GetParam().connectionTested ? 1600 : 600);
    const int insideSplash = ApplicationHarness::splashHeight / 2;
    EXPECT_EQ(shownAt(harness, insideSplash, insideSplash) == ApplicationHarness::splashColour, !GetParam().wipeShown);
    harness.advance(1000);
    EXPECT_EQ(revealedColumns(harness.engine()) > 0, GetParam().wipeShown);
}

INSTANTIATE_TEST_SUITE_P(Switch, ApplicationSkipTest,
    ::testing::Values(SkipCase{"One", "1", false, false}, SkipCase{"Zero", "0", true, true},
        SkipCase{"Two", "2", true, false}),
    CaseName());

// In the process the death test starts (OpenAL reads its settings once per
// process): OpenAL's ALSA output asks for a sound card that is not there, as
// on a machine without one.
void startWithoutASoundCard()
{
    {
        ApplicationHarness harness{{"enable_logging", "1"}};
        const std::filesystem::path settings = harness.workspace().root() / "alsoft.conf";
        std::ofstream(settings) << "[alsa]\ndevice = hw:99\n";
        setenv("ALSOFT_CONF", settings.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "alsa", 1);
        harness.start();
        harness.advance(500, 50);
        const std::vector<std::string> log = harness.logLines();
        if (!logHasInOrder(log, {"Initializing BASS", "No audio output device: sound is silent"}))
            std::fprintf(stderr, "the log does not say that sound is silent\n");
        const auto complaint = [](const std::string& line) { return line.find("hw:99") != std::string::npos; };
        if (std::none_of(log.begin(), log.end(), complaint))
            std::fprintf(stderr, "the log lacks the sound library's complaint\n");
    }
    std::_Exit(0);
}

// Both start-up steps start the sound; the player is told once, and the
// sound libraries' own complaints go to the log only.
TEST(ApplicationStartUpTest, WithoutASoundCardItSaysOnceThatItPlaysSilently)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startWithoutASoundCard(), ::testing::ExitedWithCode(0),
        ::testing::Eq("Vintra: No sound device was found; the game plays silently.\n"));
}

struct IntervalCase {
    std::string name;
    std::string key;
    std::string value;
};
void PrintTo(const IntervalCase& interval, std::ostream* out) { *out << interval.name; }

class ApplicationTimerIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

// A negative interval would become a wait of some fifty days and the level
// would stand still without a word; zero would fire on every pass. The
// one-shot intervals, read only when a level needs them, are checked at the
// start as well.
TEST_P(ApplicationTimerIntervalTest, AnIntervalBelowOneMillisecondStopsTheStartNamingTheProperty)
{
    const IntervalCase& interval = GetParam();
    ApplicationHarness harness{{interval.key, interval.value}};
    EXPECT_EQ(harness.refusalOfStart(), "Unable to load property: " + interval.key + " (\"" + interval.value
            + "\" is not a timer interval of at least 1 ms)");
    EXPECT_EQ(theApplication, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Intervals, ApplicationTimerIntervalTest,
    ::testing::Values(IntervalCase{"NegativeRecordMove", "timer_recordMove_ms", "-10"},
        IntervalCase{"ZeroSlides", "timer_slideSprites_ms", "0"},
        IntervalCase{"NegativeLevelIntro", "timer_levelIntro_ms", "-900"},
        IntervalCase{"NotANumber", "timer_autoCrate_ms", "soon"}),
    CaseName());

TEST(ApplicationTimerIntervalTest, OneMillisecondIsAnInterval)
{
    ApplicationHarness harness{{"timer_recordMove_ms", "1"}, {"timer_levelIntro_ms", "1"}};
    EXPECT_NO_THROW(harness.start());
    harness.advance(100);
    EXPECT_TRUE(harness.exitCodes().empty());
}

struct DamagedNumberCase {
    std::string name;
    std::string key;
    std::string value;
    // The range the shipped data writes beside the value.
    std::string range;
};
void PrintTo(const DamagedNumberCase& damaged, std::ostream* out) { *out << damaged.name; }

class ApplicationDamagedNumberTest : public ::testing::TestWithParam<DamagedNumberCase> {};

// The shipped data with one number edited by hand: the start stops before
// any window with a message that names the property and shows what it may
// hold, instead of a game that never ends, a level that stands still or a
// number that no conversion can take.
TEST_P(ApplicationDamagedNumberTest, StopsTheStartBeforeAnyWindowNamingThePropertyAndItsRange)
{
    const DamagedNumberCase& damaged = GetParam();
    ApplicationHarness harness;
    harness.useShippedData({{"enable_logging", "1"}, {damaged.key, damaged.value}});
    EXPECT_EQ(harness.refusalOfStart(), "Unable to load property: " + damaged.key + " (\"" + damaged.value
            + "\" is not a number " + damaged.range + ")");
    EXPECT_EQ(theApplication, nullptr);
    EXPECT_FALSE(logHas(harness.logLines(), "Making Window"));
}

INSTANTIATE_TEST_SUITE_P(Numbers, ApplicationDamagedNumberTest,
    ::testing::Values(
        // Every record would shatter below the top of a pile that has passed it.
        DamagedNumberCase{"RecordsTooFastToEndTheGame", "recordStartSpeed", "200", "from 0.05 to 10"},
        DamagedNumberCase{"RecordsThatNeverMove", "timer_recordMove_ms", "4294967306", "from 1 to 100"},
        DamagedNumberCase{"NotANumberAsASpeed", "recordDropSpeed", "nan", "from 0.5 to 20"},
        DamagedNumberCase{"InfiniteFade", "fadeSpeed", "inf", "from 0.5 to 255"},
        DamagedNumberCase{"NegativeMusicFade", "titleScreenMusicFadeLength", "-2", "from 0 to 60"},
        DamagedNumberCase{"OffsetThatOverflowsAColumn", "boxOffset_x", "2147483647", "from -2048 to 2048"},
        DamagedNumberCase{"PositionBeyondAnyPixel", "stats_bg_x", "1e30", "from -2048 to 2048"},
        DamagedNumberCase{"NoCrateRows", "crate_rows", "0", "from 1 to 8"},
        DamagedNumberCase{"TextAfterTheDigits", "z_record", "30px", "from -10000 to 100000"},
        DamagedNumberCase{"Empty", "volume_recordMatch", "", "from 0 to 100"}),
    CaseName());

TEST(ApplicationDamagedNumberTest, TheShippedBoundsThemselvesStart)
{
    ApplicationHarness harness;
    harness.useShippedData({{"recordStartSpeed", "10"}, {"timer_recordMove_ms", "100"}, {"recordStart_y", "-115"},
        {"computerText_color", "-2147483648"}, {"titleScreenMusicFadeLength", "0"}});
    EXPECT_NO_THROW(harness.start());
    harness.advance(100);
    EXPECT_TRUE(harness.exitCodes().empty());
}

// A damaged profiles.sav stops the start (a damaged inventory does not: the
// player picks another profile).
struct CorruptSaveCase {
    std::string name;
    std::string profilesFile;
    // An inventory file beside it, whose content must stay.
    std::string inventoryName;
    std::string inventoryFile;
};
void PrintTo(const CorruptSaveCase& corrupt, std::ostream* out) { *out << corrupt.name; }

class ApplicationCorruptSaveTest : public ::testing::TestWithParam<CorruptSaveCase> {};

TEST_P(ApplicationCorruptSaveTest, StopsTheStartBeforeAnyWindow)
{
    ApplicationHarness harness{{"enable_logging", "1"}};
    const CorruptSaveCase& corrupt = GetParam();
    harness.writeSaveFile("profiles.sav", corrupt.profilesFile);
    if (!corrupt.inventoryFile.empty())
        harness.writeSaveFile(corrupt.inventoryName, corrupt.inventoryFile);

    const std::string message = harness.refusalOfStart();
    EXPECT_EQ(message.rfind("Unable to load profiles save file. The file may be locked or corrupted: ", 0), 0u)
        << message;
    EXPECT_EQ(message.substr(message.rfind('\n') + 1), harness.saveFolder() + "profiles.sav");
    EXPECT_EQ(theApplication, nullptr);
    const std::vector<std::string> log = harness.logLines();
    EXPECT_TRUE(logHasInOrder(log, {"Constructing Engine", "Destroying Engine"}));
    EXPECT_FALSE(logHas(log, "Making Window"));
    EXPECT_EQ(harness.readSaveFile("profiles.sav"), corrupt.profilesFile) << "left as it was";
    EXPECT_EQ(harness.readSaveFile(corrupt.inventoryName), corrupt.inventoryFile) << "left as it was";
}

INSTANTIATE_TEST_SUITE_P(Saves, ApplicationCorruptSaveTest,
    ::testing::Values(CorruptSaveCase{"GarbageProfiles", "not an archive", "_inventory.sav", ""},
        CorruptSaveCase{"TruncatedProfilesBesideAnInventory", "22 serialization::archive 18 0 0 0 0 1 0 3 An",
            "Ann_inventory.sav", "22 serialization::archive 18 0 1 0 0 70"}),
    CaseName());

}
