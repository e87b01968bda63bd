#include "app/AppTestSupport.h"
#include "app/Application.h"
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
        harness.advance(1000);
        ASSERT_NE(harness.scene().find("loadingBackground_bright"), nullptr) << "the loading screen is up";
    }

    // Frames of these lengths, one turn each.
    void frames(const std::vector<std::uint32_t>& lengths)
    {
        for (const std::uint32_t length : lengths) {
            platform::Clock::advance(length);
            harness.turn();
        }
    }

    // Runs until the wipe has moved past the left edge.
    int wipeUnderWay()
    {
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
void PrintTo(const WipeCase& wipe, std::ostream* out) { *out << wipe.name; }

class ScreenLoadingWipeTest : public ScreenLoadingTest, public ::testing::WithParamInterface<WipeCase> {};

TEST_P(ScreenLoadingWipeTest, MovesHalfAPixelPerMillisecondAtMostNinePerFrame)
{
    const int before = wipeUnderWay();
    frames(GetParam().frameLengths);
    EXPECT_EQ(revealedColumns(harness.engine()) - before, GetParam().pixels);
}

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
    EXPECT_EQ(revealedColumns(harness.engine()), 6);
}

TEST_F(ScreenLoadingTest, EndsInTheMainMenu)
{
    const int inside = ApplicationHarness::splashHeight / 2;
    const int litRow = 1;
    wipeUnderWay();
    frames({100, 100, 100, 100, 100});
    EXPECT_EQ(shownAt(harness, inside, litRow), ApplicationHarness::loadingLitColour) << "the lit sign shows";
    EXPECT_EQ(harness.scene().find("splash"), nullptr) << "no main menu yet";

    // 1144 pixels in all: at 9 a frame, 128 frames.
    frames(std::vector<std::uint32_t>(128, 16));
    EXPECT_EQ(revealedColumns(harness.engine()), ApplicationHarness::loadingPictureWidth);
    ASSERT_NE(harness.scene().find("splash"), nullptr);

    // The loading screen fades away as the main menu fades in.
    harness.advance(1000);
    EXPECT_EQ(shownAt(harness, inside, inside), ApplicationHarness::splashColour);
    EXPECT_EQ(shownAt(harness, inside, litRow), ApplicationHarness::splashColour);
    for (const char* layer : {"loadingBackground", "blackground", "loadingBackground_bright"})
        EXPECT_FALSE(harness.scene().find(layer)->visible) << layer << " is left behind under the main menu";
}

TEST_F(ScreenLoadingTest, StandsStillWhileTheWindowCannotDraw)
{
    const int before = wipeUnderWay();
    platform::EventInjector::windowFocus(*harness.application().getWindow(), false);
    frames(std::vector<std::uint32_t>(10, 100));
    EXPECT_EQ(revealedColumns(harness.engine()), before);
    platform::EventInjector::windowFocus(*harness.application().getWindow(), true);
    frames({10, 10, 10});
    EXPECT_LE(revealedColumns(harness.engine()) - before, 15) << "no jump for the time away";
}

struct QuitKeyCase {
    std::string name;
    std::string cheatKeys;
    std::string typed;
    bool quits;
};
void PrintTo(const QuitKeyCase& key, std::ostream* out) { *out << key.name; }

class ScreenLoadingQuitKeyTest : public ::testing::TestWithParam<QuitKeyCase> {};

TEST_P(ScreenLoadingQuitKeyTest, QQuitsWithTheDeveloperKeys)
{
    AlbumService server;
    ApplicationHarness harness{
        {"cheat_skipFauxIntro", "0"}, {"aws_endpoint", server.endpoint()}, {"cheat_keys", GetParam().cheatKeys}};
    harness.start();
    harness.advance(1100);
    harness.typeText(GetParam().typed);
    harness.turn();
    harness.turn();
    EXPECT_EQ(!harness.exitCodes().empty(), GetParam().quits);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScreenLoadingQuitKeyTest,
    ::testing::Values(QuitKeyCase{"Lower", "1", "q", true}, QuitKeyCase{"Upper", "1", "Q", true},
        QuitKeyCase{"WithoutTheSwitch", "0", "q", false}, QuitKeyCase{"SwitchNotOne", "2", "q", false},
        QuitKeyCase{"OtherKey", "1", "x", false}),
    CaseName());

}
