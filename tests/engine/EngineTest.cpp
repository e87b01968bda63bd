/*
 * Checks Engine's window and device lifecycle, its clear-to-white render, its error text, mouse
 * reading and hover registration, on a 32 by 24 engine made fresh for each test after minimal data
 * is written to a temporary workspace. Events are queued by EventInjector and taken in by pumpAll,
 * and they reach the button queries only at the next updateInput. A window and device must be made
 * by createWindowAndDevice before initialize succeeds. Waiting is measured with platform::Clock
 * tick counts.
 */
#include "engine/Engine.h"
#include "engine/HoverTarget.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/EventPump.h"
#include "platform/Window.h"
#include "support/TempWorkspace.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using platform::EventInjector;

// Polls until the pump reports nothing left, so every injected event has been taken in before the
// test looks at its effect.
void pumpAll()
{
    platform::Message message;
    while (platform::EventPump::poll(message)) {
    }
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Queued events are dropped first so none left by an earlier test reach this one; the data
        // is written before the Engine is made.
        EventInjector::discardAll();
        workspace.writeMinimalData();
        engine = std::make_unique<Engine>();
        engine->setSize(32, 24);
    }

    // Drops events that a failing test left queued.
    void TearDown() override { EventInjector::discardAll(); }

    void open(bool windowed)
    {
        // The flag is set before the window exists, so the window is made in that mode.
        engine->setWindowedFlag(windowed);
        // ASSERT here ends only this helper on failure; the calling test goes on.
        ASSERT_EQ(engine->createWindowAndDevice(), resultOk) << engine->getErrorText();
        ASSERT_EQ(engine->initialize(), resultOk) << engine->getErrorText();
    }

    // One idle pass's look at the left button.
    std::pair<bool, bool> leftDownThenUp()
    {
        // Both answers come from this one reading; asking again without another updateInput
        // repeats them.
        engine->updateInput();
        const bool down = engine->isMouseButtonDown(0);
        return {down, engine->isMouseButtonUp(0)};
    }

    TempWorkspace workspace;
    std::unique_ptr<Engine> engine;
};

TEST_F(EngineTest, StartsWithTheGameSizeAndNoError)
{
    // A separate default Engine, untouched by the fixture's setSize.
    Engine fresh;
    EXPECT_EQ(fresh.getWidth(), 1024);
    EXPECT_EQ(fresh.getHeight(), 768);
    EXPECT_TRUE(fresh.isWindowed());
    EXPECT_EQ(fresh.getErrorText(), "");
    EXPECT_EQ(fresh.getWindow(), nullptr);
}

TEST_F(EngineTest, ErrorTextKeepsAtMost203Characters)
{
    // 203 characters are kept whole; of 300 only the first 203 remain.
    engine->setErrorText(std::string(203, 'a'));
    EXPECT_EQ(engine->getErrorText().size(), 203u);
    engine->setErrorText(std::string(300, 'b'));
    EXPECT_EQ(engine->getErrorText(), std::string(203, 'b'));
}

TEST_F(EngineTest, RenderClearsTheFrameToWhiteAndPresentsIt)
{
    open(true);
    EXPECT_EQ(engine->render(), resultOk);
    const platform::Image frame = engine->getDisplay().getDevice()->readPixels();
    ASSERT_EQ(frame.width(), 32);
    ASSERT_EQ(frame.height(), 24);
    // The assertion stops at the first pixel that is not white and names its x,y.
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            ASSERT_EQ(frame.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
}

TEST_F(EngineTest, FullScreenInTheBackgroundWaitsThenResetsWhenBack)
{
    // Opened full screen, where losing focus makes the device not ready.
    open(false);
    EXPECT_TRUE(engine->isDeviceReady());
    EventInjector::windowFocus(*engine->getWindow(), false);
    pumpAll();
    EXPECT_FALSE(engine->isDeviceReady());

    // Each render while the device is lost returns resultOk after 500 ms, so two renders cost
    // 1000.
    const std::uint32_t before = platform::Clock::tickCount();
    EXPECT_EQ(engine->render(), resultOk);
    EXPECT_EQ(engine->render(), resultOk);
    EXPECT_EQ(platform::Clock::tickCount() - before, 1000u) << "500 ms per lost frame";

    EventInjector::windowFocus(*engine->getWindow(), true);
    pumpAll();
    // Getting focus back is not enough: the next render attempts the reset, reports
    // renderResetAttempted and leaves the device ready, and the normal render after it adds no
    // wait, so the clock still reads before plus 1000.
    EXPECT_FALSE(engine->isDeviceReady()) << "not before the reset";
    EXPECT_EQ(engine->render(), renderResetAttempted);
    EXPECT_TRUE(engine->isDeviceReady());
    EXPECT_EQ(engine->render(), resultOk);
    EXPECT_EQ(platform::Clock::tickCount() - before, 1000u);
}

TEST_F(EngineTest, SwitchingModesKeepsTheWindowAndDevice)
{
    open(true);
    platform::Window* window = engine->getWindow();
    // Switching mode changes the window's full-screen state in place; the same Window object
    // stays.
    engine->setWindowed(false);
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_FALSE(engine->isWindowed());
    engine->setWindowed(true);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(engine->isWindowed());
    EXPECT_EQ(engine->getWindow(), window);
    EXPECT_EQ(engine->render(), resultOk);
}

TEST_F(EngineTest, DestroyingTheWindowTwiceIsHarmlessAndItCanBeMadeAgain)
{
    open(true);
    // Window and device go together; a second destroyWindow, with nothing left, must do no harm.
    engine->destroyWindow();
    EXPECT_EQ(engine->getWindow(), nullptr);
    EXPECT_FALSE(engine->isDeviceReady());
    engine->destroyWindow();

    // The new size takes effect on recreation, so the frame is 40 wide.
    engine->setSize(40, 30);
    ASSERT_EQ(engine->recreateWindowAndDevice(), resultOk);
    ASSERT_EQ(engine->initialize(), resultOk);
    EXPECT_EQ(engine->render(), resultOk);
    EXPECT_EQ(engine->getDisplay().getDevice()->readPixels().width(), 40);
}

TEST_F(EngineTest, TheWindowWearsTheIconOfTheData)
{
    // The icon file is written before open so the window can pick it up.
    workspace.writeFile("data/images/icon.png", pngImage(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000}));
    open(true);
    EXPECT_TRUE(engine->getWindow()->hasIcon());
}

TEST_F(EngineTest, AWindowWithoutAnIconPictureStillOpens)
{
    open(true);
    // With only the minimal data there is no icon, and opening still succeeds.
    EXPECT_FALSE(engine->getWindow()->hasIcon());
    EXPECT_EQ(engine->render(), resultOk);
}

TEST_F(EngineTest, InitializeNeedsAWindowForTheMouse)
{
    // No window was made, so initialize returns resultFailed.
    EXPECT_EQ(engine->initialize(), resultFailed);
}

TEST_F(EngineTest, PressAndReleaseWithinOnePassGiveDownThenUp)
{
    open(true);
    // Press and release both arrive before one reading: that reading shows the button down and the
    // next shows it up, so the click is not lost.
    EventInjector::mouseButton(0, true);
    EventInjector::mouseButton(0, false);
    pumpAll();
    EXPECT_EQ(leftDownThenUp(), std::make_pair(true, false));
    EXPECT_EQ(leftDownThenUp(), std::make_pair(false, true));
}

TEST_F(EngineTest, TheButtonsAnswerFromTheLastReading)
{
    open(true);
    EventInjector::mouseButton(0, true);
    pumpAll();
    // Before any updateInput the button reads up even though the press has been pumped.
    EXPECT_TRUE(engine->isMouseButtonUp(0)) << "nothing read yet";
    engine->updateInput();
    EXPECT_TRUE(engine->isMouseButtonDown(0));
    EventInjector::mouseButton(0, false);
    pumpAll();
    EXPECT_TRUE(engine->isMouseButtonDown(0)) << "asking again reads nothing";
    EXPECT_FALSE(engine->isMouseButtonUp(0));
    engine->updateInput();
    EXPECT_TRUE(engine->isMouseButtonUp(0));
}

TEST_F(EngineTest, WithoutFocusTheButtonsKeepTheirLastState)
{
    open(true);
    EventInjector::mouseButton(1, true);
    pumpAll();
    engine->updateInput();
    EXPECT_TRUE(engine->isMouseButtonDown(1));

    // While unfocused, updateInput keeps the last state, so the release made then is not seen;
    // once focus returns, the next reading shows button 1 up.
    EventInjector::windowFocus(*engine->getWindow(), false);
    EventInjector::mouseButton(1, false);
    pumpAll();
    engine->updateInput();
    EXPECT_TRUE(engine->isMouseButtonDown(1));

    EventInjector::windowFocus(*engine->getWindow(), true);
    pumpAll();
    engine->updateInput();
    EXPECT_FALSE(engine->isMouseButtonDown(1));
}

TEST_F(EngineTest, RemembersTheMousePosition)
{
    // Works with no window open and takes coordinates outside the 32 by 24 size; they come back as
    // floats.
    EXPECT_TRUE(engine->setMousePosition(-3, 700));
    EXPECT_EQ(engine->getMouseX(), -3.0f);
    EXPECT_EQ(engine->getMouseY(), 700.0f);
}

// A control under every point, counting the hover pass's visits.
class CountedControl : public HoverTarget {
public:
    bool intersectsRect(float, float, float, float) const override { return true; }
    bool isEnabled() const override { return true; }
    int getZ() const override { return 0; }
    // Counts every call whatever the value, so visits is the number of times the hover pass
    // reached this control.
    void setHovered(bool) override { ++visits; }
    void updateLook() override {}

    int visits = 0;
};

TEST_F(EngineTest, UnregisteringAControlRemovesEveryRegistration)
{
    CountedControl control;
    // The same pointer registered twice makes two entries; moving the mouse runs the hover pass,
    // which visits each entry once.
    engine->addControl(&control);
    engine->addControl(&control);
    engine->setMousePosition(1, 1);
    ASSERT_EQ(control.visits, 2);
    // removeControl, called here with true, drops both entries, so the next move visits nothing.
    engine->removeControl(&control, true);
    engine->setMousePosition(2, 2);
    EXPECT_EQ(control.visits, 2) << "no registration is left to visit it";
}

}
