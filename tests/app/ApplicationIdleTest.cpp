#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "covers/AWSException.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "support/CaseName.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::EventInjector;

// The loading picture fades out under the main menu, one fade step of
// fadeSpeed (6) per tick of the slide timer.
std::uint32_t loadingPictureAlpha(ApplicationHarness& harness)
{
    return alphaOf(harness.scene().find("loadingBackground")->colour);
}

struct SlideTimerCase {
    std::string name;
    std::string intervalMs;
    std::uint32_t alphaAfter100Ms;
};
void PrintTo(const SlideTimerCase& timer, std::ostream* out) { *out << timer.name; }

class ApplicationTimerTableTest : public ::testing::TestWithParam<SlideTimerCase> {};

TEST_P(ApplicationTimerTableTest, TheSlideTimerStepsTheFadesAtItsInterval)
{
    ApplicationHarness harness{{"timer_slideSprites_ms", GetParam().intervalMs}};
    harness.start();
    harness.turn();
    ASSERT_EQ(loadingPictureAlpha(harness), 0xFFu) << "the fade-out starts";
    harness.advance(100, 1);
    EXPECT_EQ(loadingPictureAlpha(harness), GetParam().alphaAfter100Ms);
}

INSTANTIATE_TEST_SUITE_P(Intervals, ApplicationTimerTableTest,
    ::testing::Values(SlideTimerCase{"Every10Ms", "10", 255 - 10 * 6}, SlideTimerCase{"Every20Ms", "20", 255 - 5 * 6},
        SlideTimerCase{"Every50Ms", "50", 255 - 2 * 6}),
    CaseName());

// The game window is full screen; in the background it cannot draw.
class ApplicationBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.start();
        harness.turn();
    }

    void loseFocus() { EventInjector::windowFocus(*harness.application().getWindow(), false); }
    void regainFocus() { EventInjector::windowFocus(*harness.application().getWindow(), true); }

    ApplicationHarness harness;
};

TEST_F(ApplicationBackgroundTest, TimersWaitWhileTheWindowCannotDraw)
{
    harness.advance(50);
    const std::uint32_t before = loadingPictureAlpha(harness);
    loseFocus();
    harness.advance(1000);
    EXPECT_EQ(loadingPictureAlpha(harness), before) << "no timer ran";
    regainFocus();
    harness.advance(100);
    const std::uint32_t after = loadingPictureAlpha(harness);
    EXPECT_LT(after, before) << "they run again";
    EXPECT_GE(after, before - 10 * 6) << "at their pace, with nothing made up for the time away";
}

TEST(ApplicationIdleTest, AWebServiceFailureIsLoggedAndThePassGoesOn)
{
    ApplicationHarness harness{{"enable_logging", "1"}};
    harness.start();
    int requests = 0;
    harness.engine().addTimer(5, false, [&requests] {
        ++requests;
        throw AWSException("Unable to download AWS data: test");
    });
    harness.advance(20);
    EXPECT_EQ(requests, 1) << "the timer that failed is spent";
    EXPECT_TRUE(logHasInOrder(harness.logLines(),
        {"Checking Timers", "EXCEPTION THROWN!!!", "Unable to download AWS data: test", "Finished Idle Loop",
            "Started Idle Loop", "Rendering", "Finished Idle Loop"}));
    EXPECT_TRUE(harness.exitCodes().empty());
}

TEST(ApplicationIdleTest, OtherFailuresLeaveThePass)
{
    ApplicationHarness harness;
    harness.start();
    harness.engine().addTimer(5, false, [] { throw std::runtime_error("broken"); });
    platform::Clock::advance(10);
    EXPECT_THROW(harness.turn(), std::runtime_error);
}

}
