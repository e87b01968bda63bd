/*
 * Drives a started ApplicationHarness through idle passes with advance and turn, and checks what
 * comes of them: fades and marquees step at their configured intervals, timers pause while the
 * window has no focus, a web-service failure in a timer is logged while other exceptions leave
 * turn, and the FPS label shows only when its switch or the developer key allows. Each test builds
 * its harness with property overrides, and most read the scene afterwards.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "covers/AWSException.h"
#include "engine/BitmapFont.h"
#include "engine/TextSprite.h"
#include "engine/ui/Marquee.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::EventInjector;

// The main menu's picture fades in after the loading screen, one fade step
// of fadeSpeed (6) per tick of the slide timer.
std::uint32_t mainMenuAlpha(ApplicationHarness& harness)
{
    // The fade is measured by the alpha of the splash entry's colour.
    return alphaOf(harness.scene().find("splash")->colour);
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
    // Starting from 0 makes the later alpha a count of fade steps times 6.
    ASSERT_EQ(mainMenuAlpha(harness), 0u) << "the fade-in starts";
    harness.advance(100, 1);
    EXPECT_EQ(mainMenuAlpha(harness), GetParam().alphaAfter100Ms);
}

// Every10Ms: 100 ms makes ten ticks, 10 * 6 = 60; Every20Ms five ticks, 30; Every50Ms two ticks,
// 12.
INSTANTIATE_TEST_SUITE_P(Intervals, ApplicationTimerTableTest,
    ::testing::Values(SlideTimerCase{"Every10Ms", "10", 10 * 6}, SlideTimerCase{"Every20Ms", "20", 5 * 6},
        SlideTimerCase{"Every50Ms", "50", 2 * 6}),
    CaseName());

TEST(ApplicationTimerTableTest, MarqueesTypeAtTheirInterval)
{
    ApplicationHarness harness{{"timer_incrementMarquees_ms", "30"}};
    harness.start();
    Engine& engine = harness.engine();
    BitmapFont* font = engine.getFonts().front().get();
    bool finished = false;
    // The callback only sets finished, so the last check shows the marquee ran out of characters.
    Marquee marquee(&engine, font, 0xFFFFFFFF, [&finished] { finished = true; });
    marquee.setTextChars("ABC");
    // One character per 30 ms tick: after 30 ms it shows 2, after 59 still 2, at 60 it shows 3.
    harness.advance(30, 1);
    EXPECT_EQ(marquee.getTextSprite()->getMaxChars(), 2);
    harness.advance(29, 1);
    EXPECT_EQ(marquee.getTextSprite()->getMaxChars(), 2);
    harness.advance(1, 1);
    EXPECT_EQ(marquee.getTextSprite()->getMaxChars(), 3);
    harness.advance(30, 1);
    EXPECT_TRUE(finished);
}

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
    // Lets the fade get under way, so the alpha before losing focus can be compared.
    harness.advance(50);
    const std::uint32_t before = mainMenuAlpha(harness);
    loseFocus();
    harness.advance(1000);
    EXPECT_EQ(mainMenuAlpha(harness), before) << "no timer ran";
    regainFocus();
    harness.advance(100);
    const std::uint32_t after = mainMenuAlpha(harness);
    EXPECT_GT(after, before) << "they run again";
    // The bound allows at most ten steps of 6 in the 100 ms; making up the 1000 ms away would go
    // past it.
    EXPECT_LE(after, before + 10 * 6) << "at their pace, with nothing made up for the time away";
}

TEST(ApplicationIdleTest, AWebServiceFailureIsLoggedAndThePassGoesOn)
{
    ApplicationHarness harness{{"enable_logging", "1"}};
    harness.start();
    int requests = 0;
    // The timer throws on each run, so requests counts how often it ran over the 20 ms.
    harness.engine().addTimer(5, false, [&requests] {
        ++requests;
        throw AWSException("Unable to download AWS data: test");
    });
    harness.advance(20);
    EXPECT_EQ(requests, 1) << "the timer that failed is spent";
    // The exception text sits inside the pass that checked timers, that pass still finishes, and
    // the next pass renders.
    EXPECT_TRUE(logHasInOrder(harness.logLines(),
        {"Checking Timers", "EXCEPTION THROWN!!!", "Unable to download AWS data: test", "Finished Idle Loop",
            "Started Idle Loop", "Rendering", "Finished Idle Loop"}));
    // The failure records no exit code.
    EXPECT_TRUE(harness.exitCodes().empty());
}

TEST(ApplicationIdleTest, OtherFailuresLeaveThePass)
{
    ApplicationHarness harness;
    harness.start();
    harness.engine().addTimer(5, false, [] { throw std::runtime_error("broken"); });
    // Time moves without a pass, so the timer first runs, and throws, in the next turn.
    platform::Clock::advance(10);
    EXPECT_THROW(harness.turn(), std::runtime_error);
}

struct FpsCase {
    std::string name;
    std::string showFPS;
    bool shown;
};
void PrintTo(const FpsCase& fps, std::ostream* out) { *out << fps.name; }

class ApplicationFpsTest : public ::testing::TestWithParam<FpsCase> {};

TEST_P(ApplicationFpsTest, TheLabelShowsOnlyForExactlyTrue)
{
    ApplicationHarness harness{{"showFPS", GetParam().showFPS}};
    harness.start();
    harness.advance(1000);
    const Scene scene = harness.scene();
    const SceneEntry* label = scene.find("FPS: 50");
    // 1000 ms of advance gives a label reading 50 whether it is visible or not.
    ASSERT_NE(label, nullptr) << "the frames of the last half second, here 10 ms each";
    EXPECT_EQ(label->visible, GetParam().shown);
    EXPECT_EQ(label->x, 6);
    EXPECT_EQ(label->y, 4);
    EXPECT_EQ(label->z, 10000);
}

// Only the exact lower-case "true" shows it; "True", "false" and an empty value leave it hidden.
INSTANTIATE_TEST_SUITE_P(Values, ApplicationFpsTest,
    ::testing::Values(FpsCase{"True", "true", true}, FpsCase{"Capitalised", "True", false},
        FpsCase{"False", "false", false}, FpsCase{"Empty", "", false}),
    CaseName());

// The frame-rate label's texts among the visible ones.
std::vector<std::string> shownFps(ApplicationHarness& harness)
{
    std::vector<std::string> shown;
    for (const std::string& text : harness.scene().texts()) {
        // rfind from position 0 tests for a prefix, keeping only frame-rate labels.
        if (text.rfind("FPS: ", 0) == 0)
            shown.push_back(text);
    }
    return shown;
}

TEST(ApplicationFpsTest, TheDeveloperKeyTogglesTheLabel)
{
    ApplicationHarness harness{{"cheat_allowFPSDisplay", "1"}};
    harness.start();
    harness.advance(500, 20);
    // find sees the label while it is hidden, whereas shownFps counts only visible texts.
    ASSERT_NE(harness.scene().find("FPS: 24"), nullptr);
    EXPECT_EQ(shownFps(harness), std::vector<std::string>{});
    harness.typeText("f");
    harness.turn();
    EXPECT_EQ(shownFps(harness), std::vector<std::string>{"FPS: 24"});
    // The upper-case key reaches the same toggle and hides the label again.
    harness.typeText("F");
    harness.turn();
    EXPECT_EQ(shownFps(harness), std::vector<std::string>{});
}

TEST(ApplicationFpsTest, WithoutTheSwitchTheKeyDoesNothing)
{
    ApplicationHarness harness;
    harness.start();
    harness.typeText("f");
    // Without cheat_allowFPSDisplay the key press leaves the label hidden.
    harness.advance(500);
    EXPECT_EQ(shownFps(harness), std::vector<std::string>{});
}

}
