#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "app/ServiceWait.h"
#include "menus/ScreenAddAlbums.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/EventPump.h"
#include "platform/Window.h"
#include "shell/ScreenDeck.h"
#include "support/CaseName.h"
#include "support/CoversGame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// While the game waits for the album service the player can always close
// it, and a wait of more than a second shows that the game is at work.
namespace {

using SteadyClock = std::chrono::steady_clock;

// The turning record of a wait (the covers overlay's spinner picture).
constexpr const char* signName = "serviceWait";

class ServiceWaitTest : public ::testing::Test {
protected:
    ServiceWaitTest() { game.start(); }

    const Sprite* sign() { return game.sprite(signName); }

    CoversGame game;
};

TEST_F(ServiceWaitTest, ARecordTurnsInTheCornerOnceAWaitHasLastedASecond)
{
    ServiceWait wait(game.engine());
    wait.waitBegins();
    platform::Clock::advance(999);
    EXPECT_TRUE(wait.keepWaiting());
    EXPECT_EQ(sign(), nullptr) << "a short wait shows nothing";

    const platform::Image before = game.harness.frame();
    platform::Clock::advance(1);
    EXPECT_TRUE(wait.keepWaiting());
    ASSERT_NE(sign(), nullptr);
    EXPECT_TRUE(sign()->isVisible());
    const int right = static_cast<int>(sign()->getX() + sign()->getWidth());
    const int bottom = static_cast<int>(sign()->getY()) + sign()->getHeight();
    EXPECT_EQ(right, 1024 - 8);
    EXPECT_EQ(bottom, 768 - 8);
    const int centreX = right - 26;
    const int centreY = bottom - 26;
    EXPECT_NE(game.harness.frame().pixel(centreX, centreY), before.pixel(centreX, centreY)) << "drawn at once";

    const float turned = sign()->getRotation();
    platform::Clock::advance(100);
    EXPECT_TRUE(wait.keepWaiting());
    EXPECT_NE(sign()->getRotation(), turned);

    // A request inside a longer wait (a load of covers) neither restarts
    // nor ends it.
    wait.waitBegins();
    wait.waitEnds();
    EXPECT_NE(sign(), nullptr);
    wait.waitEnds();
    EXPECT_EQ(sign(), nullptr);
}

TEST_F(ServiceWaitTest, TheWindowsCloseEndsTheWaitAndTheGame)
{
    ServiceWait wait(game.engine());
    wait.waitBegins();
    EXPECT_TRUE(wait.keepWaiting());
    platform::EventInjector::windowClose(*game.app().getWindow());
    EXPECT_FALSE(wait.keepWaiting());
    EXPECT_EQ(game.harness.exitCodes(), std::vector<int>{1});
    EXPECT_FALSE(wait.keepWaiting()) << "every later wait of the ending game ends at once";
    wait.waitEnds();
}

// Every wait for the service a player meets, the service answering at
// 2 KB a second and never whole (a list lookup would wait 30 s, an item
// lookup 5 s). A second and a half into the wait (on the game's clock) the
// record turns; the player then closes the window. The game ends at once,
// well before the wait would have.
struct WaitCase {
    std::string name;
    ApplicationHarness::Entries properties;
    // Starts the game (it may wait itself) and makes it wait for the service.
    std::function<void(CoversGame&)> wait;
    // What the player's close posts; the game may have no window yet.
    std::function<void(CoversGame&)> close;
};
void PrintTo(const WaitCase& wait, std::ostream* out) { *out << wait.name; }

void closeTheWindow(CoversGame& game)
{
    platform::EventInjector::windowClose(*game.app().getWindow());
}

class EveryServiceWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(EveryServiceWaitTest, ShowsTheGameAtWorkAndEndsWithTheWindowsClose)
{
    CoversGame game(GetParam().properties);
    game.service.addList("ROCKLIST", {});
    game.service.misbehave(AlbumService::Misbehaviour::streams);
    std::atomic<bool> closing{false};
    std::atomic<bool> signDrawn{false};
    std::atomic<bool> closed{false};
    SteadyClock::time_point closedAt;
    game.service.beforeEachLookup([&](const std::string&) {
        if (closing.exchange(true))
            return;
        platform::Clock::advance(1500);
        const auto until = SteadyClock::now() + std::chrono::seconds(20);
        while (!signDrawn && SteadyClock::now() < until) {
            signDrawn = logHasInOrder(game.harness.logLines(), {"Adding Sprite serviceWait", "Beginning rendering."});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        closedAt = SteadyClock::now();
        GetParam().close(game);
        closed = true;
    });
    GetParam().wait(game);
    const SteadyClock::time_point waitEnded = SteadyClock::now();
    // A game that did not answer gets its close all the same, before it goes.
    while (!closed)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double secondsToTheEnd = std::chrono::duration<double>(waitEnded - closedAt).count();
    EXPECT_TRUE(signDrawn) << "a frame with the turning record";
    EXPECT_EQ(game.harness.exitCodes(), std::vector<int>{1}) << "the close ended the game";
    EXPECT_LT(secondsToTheEnd, 10.0) << "the wait did not go on";
    EXPECT_EQ(game.sprite(signName), nullptr) << "the record goes with the wait";
}

INSTANTIATE_TEST_SUITE_P(Waits, EveryServiceWaitTest,
    ::testing::Values(
        WaitCase{"TheFirstStartsConnectionTest", {{"cheat_skipFauxIntro", "0"}},
            [](CoversGame& game) { game.harness.start(); },
            [](CoversGame&) { platform::EventPump::postWindowDestroyed(); }},
        WaitCase{"CustomizeAlbumsOk", {},
            [](CoversGame& game) {
                game.start();
                game.inPass([&game] { game.app().showAddAlbums(); });
                game.harness.pressKey("Return");
                game.harness.turn();
            },
            closeTheWindow},
        WaitCase{"TheStorePage", {},
            [](CoversGame& game) {
                game.start();
                game.inPass([&game] { game.app().getCoversLoading().openStorePage("B0001"); });
            },
            closeTheWindow},
        WaitCase{"ALevelsCovers", {},
            [](CoversGame& game) {
                game.start();
                game.inPass([&game] {
                    game.app().getCoversLoading().showLoadingCovers("rock", 0, true, std::nullopt);
                });
            },
            closeTheWindow}),
    CaseName());

}
