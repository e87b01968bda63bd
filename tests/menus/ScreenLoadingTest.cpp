/*
 * Runs the loading screen that follows a passed connection test and uses revealedColumns to
 * measure its left-to-right wipe. The tests check how far the wipe moves for given frame lengths,
 * that it starts hidden behind a soft edge, and that it ends in the main menu and frees its
 * pictures. They also check that it stands still without window focus and that Q ends it only with
 * the developer keys on. frames() sets platform::Clock forward by each length before a turn, so
 * every frame has an exact duration. wipeUnderWay() steps until the first column shows, so
 * measured gains start from a wipe already past its soft edge.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/Texture.h"
#include "menus/ScreenLoading.h"
#include "shell/ScreenDeck.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "support/CaseName.h"
#include "support/AlbumService.h"

#include <gtest/gtest.h>

namespace {

// The loading screen after a passed connection test, so that its wipe runs.
class ScreenLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.start();
        // One second after start the test screen has given way to the loading screen, which the
        // assertion confirms before any test runs.
        harness.advance(1000);
        ASSERT_NE(harness.scene().find("loadingBackground_bright"), nullptr) << "the loading screen is up";
    }

    // Frames of these lengths, one turn each.
    void frames(const std::vector<std::uint32_t>& lengths)
    {
        for (const std::uint32_t length : lengths) {
            // The clock moves before the turn, so the turn sees exactly this many milliseconds.
            platform::Clock::advance(length);
            harness.turn();
        }
    }

    // Runs until the wipe has moved past the left edge.
    int wipeUnderWay()
    {
        // Steps of 100 ms until something is revealed; the returned count is the base the tests
        // subtract.
        while (revealedColumns(harness.engine()) == 0)
            frames({100});
        return revealedColumns(harness.engine());
    }

    AlbumService server;
    ApplicationHarness harness{{"cheat_skipFauxIntro", "0"}, {"aws_endpoint", server.endpoint()}};
};

struct WipeCase {
    std::string name;
    std::vector<std::uint32_t> frameLengths;
    int pixels;
};
// gtest prints a parameter through PrintTo, so a failure names its case.
void PrintTo(const WipeCase& wipe, std::ostream* out) { *out << wipe.name; }

class ScreenLoadingWipeTest : public ScreenLoadingTest, public ::testing::WithParamInterface<WipeCase> {};

TEST_P(ScreenLoadingWipeTest, MovesHalfAPixelPerMillisecondAtMostNinePerFrame)
{
    const int before = wipeUnderWay();
    frames(GetParam().frameLengths);
    EXPECT_EQ(revealedColumns(harness.engine()) - before, GetParam().pixels);
}

// Half a pixel per millisecond, capped at 9 per frame, with the half pixel carried over: 100 ms
// gives 50, capped to 9; 10 ms gives 5; two 1 ms frames give 0.5 + 0.5 = 1; three 3 ms frames give
// 4.5, shown as 4; ten 1 ms frames give 5.
INSTANTIATE_TEST_SUITE_P(Frames, ScreenLoadingWipeTest,
    ::testing::Values(WipeCase{"OneLongFrame", {100}, 9}, WipeCase{"TenMs", {10}, 5},
        WipeCase{"EighteenMs", {18}, 9}, WipeCase{"TwoOneMsFrames", {1, 1}, 1},
        WipeCase{"ThreeMsFrames", {3, 3, 3}, 4}, WipeCase{"TenOneMsFrames", std::vector<std::uint32_t>(10, 1), 5}),
    CaseName());

TEST_F(ScreenLoadingTest, StartsBehindTheLeftEdge)
{
    EXPECT_EQ(revealedColumns(harness.engine()), 0);
    // 120 pixels of soft edge to cross at 9 a frame.
    frames(std::vector<std::uint32_t>(13, 100));
    EXPECT_EQ(revealedColumns(harness.engine()), 0);
    frames({100});
    // Thirteen frames moved 13 × 9 = 117 pixels, still inside the 120-pixel edge; the fourteenth
    // reaches 126, revealing 6 columns.
    EXPECT_EQ(revealedColumns(harness.engine()), 6);
}

TEST_F(ScreenLoadingTest, EndsInTheMainMenu)
{
    const int inside = ApplicationHarness::splashHeight / 2;
    const int litRow = 1;
    const std::vector<std::string> loadingPictureKeys{"loadingBackground-data\\images\\loadingbackground.png",
        "loadingBackground_bright-data\\images\\loadingbackground_bright.png",
        "blackground-data\\images\\blackground.png"};
    // Each texture key is the sprite name, a dash and the file path; a count above zero means the
    // picture is loaded while the screen is up.
    for (const std::string& key : loadingPictureKeys)
        ASSERT_GT(Texture::referenceCount(key), 0) << key;
    wipeUnderWay();
    frames({100, 100, 100, 100, 100});
    EXPECT_EQ(shownAt(harness, inside, litRow), ApplicationHarness::loadingLitColour) << "the lit sign shows";
    EXPECT_EQ(harness.scene().find("splash"), nullptr) << "no main menu yet";

    // 1144 pixels in all, at 9 a frame: the frame that reveals the whole
    // picture ends the loading screen.
    int lastRevealed = 0;
    // Stops at the first frame that brings up the splash, or after 128 frames; lastRevealed keeps
    // the count from just before that frame.
    for (int frame = 0; frame < 128 && !harness.scene().find("splash"); ++frame) {
        lastRevealed = revealedColumns(harness.engine());
        frames({16});
    }
    // The last count seen lies within one 9-pixel step and the 120-pixel soft edge of the
    // picture's full width.
    EXPECT_GT(lastRevealed, ApplicationHarness::loadingPictureWidth - 9 - 120) << "the wipe was near its end";
    ASSERT_NE(harness.scene().find("splash"), nullptr);

    // The main menu fades in; the loading screen is gone with its pictures.
    harness.advance(1000);
    EXPECT_EQ(shownAt(harness, inside, inside), ApplicationHarness::splashColour);
    EXPECT_EQ(shownAt(harness, inside, litRow), ApplicationHarness::splashColour);
    for (const char* layer : {"loadingBackground", "blackground", "loadingBackground_bright"})
        EXPECT_EQ(harness.scene().find(layer), nullptr) << layer << " is left behind under the main menu";
    EXPECT_EQ(harness.application().getScreenDeck().find<ScreenLoading>(), nullptr);
    for (const std::string& key : loadingPictureKeys)
        EXPECT_EQ(Texture::referenceCount(key), -1) << key << " is still loaded";
}

TEST_F(ScreenLoadingTest, StandsStillWhileTheWindowCannotDraw)
{
    const int before = wipeUnderWay();
    // With focus lost, ten 100 ms frames must leave the wipe where it was.
    platform::EventInjector::windowFocus(*harness.application().getWindow(), false);
    frames(std::vector<std::uint32_t>(10, 100));
    EXPECT_EQ(revealedColumns(harness.engine()), before);
    platform::EventInjector::windowFocus(*harness.application().getWindow(), true);
    frames({10, 10, 10});
    // Three 10 ms frames give at most 3 × 5 = 15 pixels, so the second spent without focus is not
    // made up.
    EXPECT_LE(revealedColumns(harness.engine()) - before, 15) << "no jump for the time away";
}

struct QuitKeyCase {
    std::string name;
    std::string cheatKeys;
    std::string typed;
    bool quits;
};
void PrintTo(const QuitKeyCase& key, std::ostream* out) { *out << key.name; }

// Not built on the fixture: cheat_keys has to be given when the harness is made, so each case
// makes its own.
class ScreenLoadingQuitKeyTest : public ::testing::TestWithParam<QuitKeyCase> {};

TEST_P(ScreenLoadingQuitKeyTest, QQuitsWithTheDeveloperKeys)
{
    AlbumService server;
    ApplicationHarness harness{
        {"cheat_skipFauxIntro", "0"}, {"aws_endpoint", server.endpoint()}, {"cheat_keys", GetParam().cheatKeys}};
    harness.start();
    // 1100 ms is past the second after which the loading screen is up.
    harness.advance(1100);
    harness.typeText(GetParam().typed);
    harness.turn();
    harness.turn();
    EXPECT_EQ(!harness.exitCodes().empty(), GetParam().quits);
}

// Only a cheat_keys value of exactly "1" turns the keys on, and "2" leaves them off; Q works in
// either letter case.
INSTANTIATE_TEST_SUITE_P(Keys, ScreenLoadingQuitKeyTest,
    ::testing::Values(QuitKeyCase{"Lower", "1", "q", true}, QuitKeyCase{"Upper", "1", "Q", true},
        QuitKeyCase{"WithoutTheSwitch", "0", "q", false}, QuitKeyCase{"SwitchNotOne", "2", "q", false},
        QuitKeyCase{"OtherKey", "1", "x", false}),
    CaseName());

}
