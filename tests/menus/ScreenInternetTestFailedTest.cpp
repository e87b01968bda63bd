/*
 * Drives a start-up whose connection test gets an HTTP error from a local AlbumService, then
 * checks the failure screen that replaces the test screen. It checks the screen's sprites and
 * placement, the logged message, that no further request goes out until Retry or Quit is chosen,
 * and what each button and a stray press or release does. The server is told to misbehave before
 * start(), so the very first test fails, and one turn() is enough to bring the failure screen up.
 * The number of request lines the server has received counts the connection tests run so far.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "platform/Window.h"
#include "support/AlbumService.h"

#include <gtest/gtest.h>

namespace {

// With the harness's layout the Retry button's normal look covers
// (90, 262) to (170, 292) and Quit's (270, 262) to (350, 292).
constexpr int retryX = 100;
// 100 lies in Retry's span 90 to 170 and 280 in Quit's 270 to 350; buttonsY is inside both
// buttons' rows, 262 to 292.
constexpr int quitX = 280;
constexpr int buttonsY = 270;

// Compared as whole vectors, so an extra sprite or a change of order fails a test.
const std::vector<std::string> failureScreen = {
    "internetTestBackground", "loadingFromAmazonError", "button_errorRetry_windowed", "button_errorQuit_windowed"};
const std::vector<std::string> testScreen = {"internetTestBackground", "internetTest"};

// A start-up whose connection test fails: the service answers 500.
class ScreenInternetTestFailedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before start() so that the very first test request is answered with the error.
        server.misbehave(AlbumService::Misbehaviour::httpError);
        harness.start();
        harness.turn();
    }

    std::size_t requests() const { return server.requestLines().size(); }

    AlbumService server;
    // Declared after server, so server.endpoint() is ready when the harness is built; members are
    // built in declaration order.
    ApplicationHarness harness{
        {"enable_logging", "1"}, {"cheat_skipFauxIntro", "0"}, {"aws_endpoint", server.endpoint()}};
};

TEST_F(ScreenInternetTestFailedTest, ReplacesTheTestScreen)
{
    EXPECT_EQ(harness.visibleSprites(), failureScreen);
    const Scene scene = harness.scene();
    const SceneEntry* error = scene.find("loadingFromAmazonError");
    EXPECT_EQ(error->x, 50);
    EXPECT_EQ(error->y, 14);
    const SceneEntry* retry = scene.find("button_errorRetry_windowed");
    EXPECT_EQ(retry->x, 90);
    EXPECT_EQ(retry->y, 262);
    EXPECT_EQ(retry->z, 2);
    EXPECT_TRUE(logHas(harness.logLines(), "Connection test failed: Unable to connect to Amazon server."));
    harness.advance(3000);
    EXPECT_EQ(requests(), 1u) << "nothing more until the player chooses";
    EXPECT_FALSE(harness.application().getWindow()->isFullScreen());
}

TEST_F(ScreenInternetTestFailedTest, RetryShowsTheTestScreenForASecondThenTriesAgain)
{
    harness.click(retryX, buttonsY);
    EXPECT_EQ(harness.visibleSprites(), testScreen) << "the failure screen is gone";
    // Retry waits exactly one second before the next request: at 990 ms the count is still 1, and
    // ten milliseconds later it is 2.
    harness.advance(990);
    EXPECT_EQ(requests(), 1u);
    harness.advance(10);
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(harness.visibleSprites(), failureScreen) << "failed again";

    // From here the server answers normally, so the third test passes and the start-up goes on to
    // the loading screen in full screen.
    server.misbehave(AlbumService::Misbehaviour::none);
    harness.click(retryX, buttonsY);
    harness.advance(1000);
    EXPECT_EQ(requests(), 3u);
    EXPECT_EQ(harness.visibleSprites(), testScreen) << "passed: the test screen stays a second";
    harness.advance(1000);
    EXPECT_TRUE(harness.application().getWindow()->isFullScreen()) << "the game window";
    EXPECT_NE(harness.scene().find("loadingBackground"), nullptr);
    EXPECT_EQ(harness.scene().find("button_errorRetry_windowed"), nullptr);
    EXPECT_TRUE(harness.exitCodes().empty());
}

TEST_F(ScreenInternetTestFailedTest, QuitEndsTheGame)
{
    harness.click(quitX, buttonsY);
    harness.turn();
    EXPECT_EQ(harness.exitCodes(), std::vector<int>{1});
}

TEST_F(ScreenInternetTestFailedTest, APressBesideTheButtonsDoesNothing)
{
    // 200 lies between Retry's right edge at 170 and Quit's left edge at 270; y 100 is above both
    // buttons.
    harness.click(200, buttonsY);
    harness.click(retryX, 100);
    harness.advance(2000);
    EXPECT_EQ(harness.visibleSprites(), failureScreen);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(harness.exitCodes().empty());
}

TEST_F(ScreenInternetTestFailedTest, AReleaseOffTheButtonDoesNotRetry)
{
    harness.moveMouse(retryX, buttonsY);
    harness.pressMouse();
    harness.turn();
    // The press began on Retry, but the release at x 200 is off it, so nothing is chosen.
    harness.moveMouse(200, buttonsY);
    harness.releaseMouse();
    harness.turn();
    harness.turn();
    EXPECT_EQ(harness.visibleSprites(), failureScreen);
}

}
