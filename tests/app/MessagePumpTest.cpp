/*
 * Tests the message pump against the real application. EventInjector queues platform events,
 * pumpMessages drains them into the application, and the harness records exit codes instead of
 * ending the process. The cases cover a quit message, which handles earlier events and drops later
 * ones, and a quit with no application. They also cover an empty queue, a window close, the Quit
 * button and the start-up window's destruction. The rest cover Alt+Enter switching fullscreen,
 * events sent before an application exists, and pumpEndingMessages, which only takes a request to
 * end.
 */
#include "app/Application.h"
#include "app/MessagePump.h"
#include "app/WindowProcedure.h"
#include "engine/Engine.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "state/Inventory.h"
#include "support/ApplicationHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::EventInjector;

// The real game, with the process exit recorded instead of taken.
class MessagePumpTest : public ::testing::Test {
protected:
    // A quit posted while the queue is drained is seen by the next drain.
    static void pumpTwice()
    {
        pumpMessages();
        pumpMessages();
    }

    Application& startApplication()
    {
        Application& application = harness.start();
        // Drains what the start queued, so each test begins from an empty queue.
        pumpMessages();
        return application;
    }

    // One entry per exit taken, so an expected {1} also proves the game ended just once.
    const std::vector<int>& exitCodes() const { return harness.exitCodes(); }

    ApplicationHarness harness;
};

TEST_F(MessagePumpTest, TheQuitMessageShutsDownAndEndsWithExitCode1)
{
    Application& app = startApplication();
    EventInjector::mouseMotion(40, 50);
    EventInjector::quit();
    // Queued after the quit, so it must never be handled; the check on mouse X at 40 proves that.
    EventInjector::mouseMotion(60, 70);
    pumpMessages();
    EXPECT_EQ(exitCodes(), std::vector<int>{1});
    EXPECT_EQ(app.getWindow(), nullptr) << "shut down";
    EXPECT_EQ(app.getEngine()->getMouseX(), 40.0f) << "messages before the quit were handled, none after";
}

TEST_F(MessagePumpTest, QuitWithoutAnApplicationStillEnds)
{
    EventInjector::quit();
    pumpMessages();
    EXPECT_EQ(exitCodes(), std::vector<int>{1});
}

TEST_F(MessagePumpTest, ReturnsWhenNothingWaits)
{
    pumpMessages();
    EXPECT_TRUE(exitCodes().empty());
}

TEST_F(MessagePumpTest, ClosingTheWindowEndsWithExitCode1)
{
    Application& app = startApplication();
    EventInjector::windowClose(*app.getWindow());
    // Closing posts a quit that only the second drain sees.
    pumpTwice();
    EXPECT_EQ(exitCodes(), std::vector<int>{1});
}

TEST_F(MessagePumpTest, TheQuitButtonEndsWithExitCode1Once)
{
    Application& app = startApplication();
    app.quit();
    pumpTwice();
    EXPECT_EQ(exitCodes(), std::vector<int>{1});
}

TEST_F(MessagePumpTest, TheStartUpWindowMakesRoomWithoutEndingTheProgram)
{
    Application& app = harness.start();
    pumpTwice();
    EXPECT_TRUE(exitCodes().empty()) << "the start-up window made room for the game window";
    // The flag is consumed by the start-up window, so the next window's destruction, below, ends
    // the program.
    EXPECT_FALSE(recreatingWindow) << "used up by that one window";

    app.getEngine()->destroyWindow();
    pumpTwice();
    EXPECT_EQ(exitCodes(), std::vector<int>{1});
}

TEST_F(MessagePumpTest, MessagesReachTheApplication)
{
    Application& app = startApplication();
    EventInjector::mouseMotion(-7, 300);
    // Alt+Return switches the inventory's windowed flag; the second press below switches it back
    // to fullscreen.
    EventInjector::keyDown("Return", EventInjector::Alt);
    EventInjector::text("q");
    pumpMessages();
    EXPECT_EQ(app.getEngine()->getMouseX(), -7.0f);
    EXPECT_EQ(app.getEngine()->getMouseY(), 300.0f);
    EXPECT_TRUE(app.getInventory()->windowed) << "Alt+Enter";
    EXPECT_FALSE(app.getWindow()->isFullScreen());

    EventInjector::keyDown("Return", EventInjector::Alt);
    pumpMessages();
    EXPECT_FALSE(app.getInventory()->windowed);
    EXPECT_TRUE(app.getWindow()->isFullScreen());
    EXPECT_TRUE(exitCodes().empty());
}

TEST_F(MessagePumpTest, MessagesBeforeTheApplicationExistsAreDropped)
{
    EventInjector::mouseMotion(1, 1);
    EventInjector::text("x");
    EventInjector::keyDown("Return", EventInjector::Alt);
    EXPECT_NO_FATAL_FAILURE(pumpMessages());
    EXPECT_TRUE(exitCodes().empty());
}

// While covers load only a request to end is taken; the rest waits, in
// order, for the loop.
TEST_F(MessagePumpTest, ABusyGameTakesOnlyARequestToEnd)
{
    Application& app = startApplication();
    EventInjector::mouseMotion(40, 50);
    // False with no request to end; the motion stays queued, and the next pumpMessages handles it.
    EXPECT_FALSE(pumpEndingMessages());
    EXPECT_TRUE(exitCodes().empty());
    pumpMessages();
    EXPECT_EQ(app.getEngine()->getMouseX(), 40.0f) << "kept for the loop";

    EventInjector::mouseMotion(60, 70);
    EventInjector::windowClose(*app.getWindow());
    // True for the close, while the motion queued ahead of it is left unhandled, so mouse X stays
    // at 40.
    EXPECT_TRUE(pumpEndingMessages());
    EXPECT_EQ(exitCodes(), std::vector<int>{1});
    EXPECT_EQ(app.getEngine()->getMouseX(), 40.0f) << "nothing else was handled";
}

}
