#include "app/Application.h"
#include "app/MessagePump.h"
#include "app/WindowProcedure.h"
#include "engine/Engine.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using platform::EventInjector;

// The entry point's globals and the process exit, watched: the exit codes
// are recorded instead of ending the test run.
class MessagePumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EventInjector::discardAll();
        workspace.writeMinimalData();
        theApplication = nullptr;
        recreatingWindow = false;
        setProcessExit([this](int code) { exitCodes.push_back(code); });
    }

    void TearDown() override
    {
        setProcessExit([](int code) { std::exit(code); });
        theApplication = nullptr;
        recreatingWindow = false;
        EventInjector::discardAll();
    }

    // A quit posted while the queue is drained is seen by the next drain.
    static void pumpTwice()
    {
        pumpMessages();
        pumpMessages();
    }

    Application& startApplication()
    {
        application = std::make_unique<Application>();
        EventInjector::discardAll();
        theApplication = application.get();
        return *application;
    }

    TempWorkspace workspace;
    std::unique_ptr<Application> application;
    std::vector<int> exitCodes;
};

TEST_F(MessagePumpTest, TheQuitMessageShutsDownAndEndsWithExitCode1)
{
    Application& app = startApplication();
    EventInjector::mouseMotion(40, 50);
    EventInjector::quit();
    EventInjector::mouseMotion(60, 70);
    pumpMessages();
    EXPECT_EQ(exitCodes, std::vector<int>{1});
    EXPECT_EQ(app.getWindow(), nullptr) << "shut down";
    EXPECT_EQ(app.getEngine()->getMouseX(), 40.0f) << "messages before the quit were handled, none after";
}

TEST_F(MessagePumpTest, QuitWithoutAnApplicationStillEnds)
{
    EventInjector::quit();
    pumpMessages();
    EXPECT_EQ(exitCodes, std::vector<int>{1});
}

TEST_F(MessagePumpTest, ReturnsWhenNothingWaits)
{
    pumpMessages();
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(MessagePumpTest, ClosingTheWindowEndsWithExitCode1)
{
    Application& app = startApplication();
    EventInjector::windowClose(*app.getWindow());
    pumpTwice();
    EXPECT_EQ(exitCodes, std::vector<int>{1});
}

TEST_F(MessagePumpTest, TheQuitButtonEndsWithExitCode1Once)
{
    Application& app = startApplication();
    app.quit();
    pumpMessages();
    EXPECT_EQ(exitCodes, std::vector<int>{1});
}

TEST_F(MessagePumpTest, TheStartUpWindowMakesRoomWithoutEndingTheProgram)
{
    Application& app = startApplication();
    Engine& engine = *app.getEngine();
    recreatingWindow = true;
    engine.destroyWindow();
    ASSERT_EQ(engine.recreateWindowAndDevice(), 0);
    pumpTwice();
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_FALSE(recreatingWindow) << "used up by that one window";

    engine.destroyWindow();
    pumpTwice();
    EXPECT_EQ(exitCodes, std::vector<int>{1});
}

TEST_F(MessagePumpTest, MessagesReachTheApplication)
{
    Application& app = startApplication();
    EventInjector::mouseMotion(-7, 300);
    EventInjector::keyDown("Return", EventInjector::Alt);
    EventInjector::text("q");
    pumpMessages();
    EXPECT_EQ(app.getEngine()->getMouseX(), -7.0f);
    EXPECT_EQ(app.getEngine()->getMouseY(), 300.0f);
    EXPECT_FALSE(app.getEngine()->isWindowed()) << "Alt+Enter";
    EXPECT_TRUE(app.getWindow()->isFullScreen());

    EventInjector::keyDown("Return", EventInjector::Alt);
    pumpMessages();
    EXPECT_TRUE(app.getEngine()->isWindowed());
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(MessagePumpTest, MessagesBeforeTheApplicationExistsAreDropped)
{
    EventInjector::mouseMotion(1, 1);
    EventInjector::text("x");
    EventInjector::keyDown("Return", EventInjector::Alt);
    EXPECT_NO_FATAL_FAILURE(pumpMessages());
    EXPECT_TRUE(exitCodes.empty());
}

}
