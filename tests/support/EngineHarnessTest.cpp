/*
 * Tests the harness itself: a logging input target records what each pass delivers, so the tests
 * check that queued clicks, held buttons, typed text and named keys arrive once each and in order,
 * that advancing the clock fires timers at the expected ticks, and that a scene lists sprites and
 * the drawables they add.
 */
#include "engine/Engine.h"
#include "engine/HandlesMouse.h"
#include "engine/Hoverable.h"
#include "platform/Clock.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what reaches it, as a screen would see it.
class InputLog : public HandlesMouse {
public:
    void onMouseMove(int x, int y) override { events.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
    bool onMouseDown() override
    {
        events.push_back("down");
        // Reports the press as handled; the log does not depend on the answer.
        return true;
    }
    void onMouseUp() override { events.push_back("up"); }
    void onRightButtonDown() override { events.push_back("right down"); }
    void onRightButtonUp() override { events.push_back("right up"); }
    int onKey(int code) override
    {
        events.push_back("key " + std::to_string(code));
        return 0;
    }

    std::vector<std::string> events;
};

class EngineHarnessTest : public ::testing::Test {
protected:
    // The target is set after the harness is built, so nothing sent during construction reaches
    // the log.
    void SetUp() override { harness.setInputTarget(&input); }

    EngineHarness harness;
    InputLog input;
};

TEST_F(EngineHarnessTest, AClickArrivesAsOneMoveOneDownAndOneUp)
{
    harness.click(300, 200);
    harness.pass();
    // The move precedes the press, and the engine's own mouse position follows it as well.
    EXPECT_EQ(input.events, (std::vector<std::string>{"move 300,200", "down", "up"}));
    EXPECT_FLOAT_EQ(harness.engine().getMouseX(), 300);
    EXPECT_FLOAT_EQ(harness.engine().getMouseY(), 200);
}

TEST_F(EngineHarnessTest, AHeldButtonIsReleasedOnlyWhenLetGo)
{
    harness.pressMouse(1);
    harness.pass();
    harness.pass();
    harness.releaseMouse(1);
    harness.pass();
    // Two passes with the button held add no second "right down"; the harness tracks the held
    // state.
    EXPECT_EQ(input.events, (std::vector<std::string>{"right down", "right up"}));
}

TEST_F(EngineHarnessTest, TypedTextAndKeysArriveAsCharacterCodes)
{
    harness.typeText("Hé");
    harness.pressKey("Return");
    harness.pressKey("Backspace");
    harness.pass();
    // Each character arrives as one code, é as 233 rather than its UTF-8 bytes; Return and
    // Backspace arrive as 13 and 8.
    EXPECT_EQ(input.events, (std::vector<std::string>{"key 72", "key 233", "key 13", "key 8"}));
}

TEST_F(EngineHarnessTest, AdvancingRunsTimersAtTheirTimes)
{
    std::vector<std::uint32_t> fired;
    harness.engine().addTimer(250, true, [&fired] { fired.push_back(platform::Clock::tickCount()); });
    harness.advance(1000, 100);
    // Repeats are due from the previous due time, not the firing time: due 250 fires at the 300
    // pass, due 500 at 500, due 750 at 800, due 1000 at 1000.
    EXPECT_EQ(fired, (std::vector<std::uint32_t>{300, 500, 800, 1000})) << "polled once per 100 ms pass";
}

TEST_F(EngineHarnessTest, TheEngineGoesWithEverySpriteAndCompanion)
{
    writeImage(harness.workspace(), "data/images/a.png", 4, 4, 0xFFFF0000);
    Engine& engine = harness.engine();
    auto* hover = static_cast<Hoverable*>(engine.addSprite("hover", "data/images/a.png", false, true, false));
    hover->setPosition(1, 1);
    engine.addSprite("blinker", "data/images/a.png", false, false, false)->showBlinkImage(engine);
    // Hidden entries are counted as well, so the three lines cover the two sprites and the
    // drawable the engine adds alongside them.
    EXPECT_EQ(harness.scene().lines(true).size(), 3u);
}

}
