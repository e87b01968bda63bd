/*
 * Tests a set of engine timers that runs actions once (after) or repeatedly (every). The set can
 * be held and resumed with each timer's remaining time kept, and it cancels whatever is still
 * pending when it is destroyed or cancelAll is called. Each test drives time through runTo, which
 * moves the platform clock to an absolute tick and lets the Engine fire whatever is due. A set can
 * be built on the Engine or under another set. The last tests check that hold, resume and
 * cancelAll reach child sets, including one made while the parent was held, and that either side
 * may be destroyed first.
 */
#include "engine/Engine.h"
#include "engine/PendingTimers.h"
#include "platform/Clock.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PendingTimersTest : public ::testing::Test {
protected:
    // The data is written before the Engine is constructed, so every test starts from a fresh
    // workspace and a fresh Engine.
    void SetUp() override
    {
        workspace.writeMinimalData();
        engine = std::make_unique<Engine>();
    }

    // Moves the clock to an absolute tick, then fires what is due. The tick must not be behind the
    // current count, because the unsigned difference would wrap.
    void runTo(std::uint32_t tick)
    {
        platform::Clock::advance(tick - platform::Clock::tickCount());
        engine->updateTimers();
    }

    TempWorkspace workspace;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> calls;
};

TEST_F(PendingTimersTest, ActionsRunOnceAtTheirTime)
{
    PendingTimers timers(*engine);
    timers.after(100, [this] { calls.push_back("a"); });
    timers.after(50, [this] { calls.push_back("b"); });
    runTo(60);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_FALSE(timers.empty());
    runTo(500);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(timers.empty());
}

TEST_F(PendingTimersTest, TheActionsStillPendingGoWithTheSet)
{
    auto timers = std::make_unique<PendingTimers>(*engine);
    timers->after(10, [this] { calls.push_back("fired"); });
    timers->after(200, [this] { calls.push_back("late"); });
    runTo(20);
    const Timer* unrelated = engine->addTimer(300, false, [this] { calls.push_back("unrelated"); });
    timers.reset();
    EXPECT_TRUE(engine->hasTimer(unrelated)) << "only its own timers go";
    runTo(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"fired", "unrelated"}));
}

// Both timers are due at 10, so a single updateTimers call meets an action that destroys the set
// still holding the other pending action.
TEST_F(PendingTimersTest, AnActionMayDeleteItsOwnerAndItsOtherTimers)
{
    auto timers = std::make_unique<PendingTimers>(*engine);
    timers->after(10, [this] { calls.push_back("other"); });
    timers->after(10, [this, &timers] {
        calls.push_back("deleting");
        timers.reset();
    });
    runTo(10);
    EXPECT_EQ(calls, std::vector<std::string>{"deleting"}) << "the newer timer runs first and cancels the other";
}


// The hold at 40 leaves 60 ms on "a". The 10 ms timer added while held starts counting only at
// resume, so the two fire at 1010 and 1060.
TEST_F(PendingTimersTest, HeldTimersWaitWithTheTimeTheyHadLeft)
{
    PendingTimers timers(*engine);
    timers.after(100, [this] { calls.push_back("a"); });
    runTo(40);
    timers.hold();
    timers.after(10, [this] { calls.push_back("started while held"); });
    runTo(1000);
    EXPECT_TRUE(calls.empty()) << "nothing fires while held";
    timers.resume();
    runTo(1009);
    EXPECT_EQ(calls, std::vector<std::string>{});
    runTo(1010);
    EXPECT_EQ(calls, std::vector<std::string>{"started while held"});
    runTo(1059);
    EXPECT_EQ(calls.size(), 1u);
    runTo(1060);
    EXPECT_EQ(calls, (std::vector<std::string>{"started while held", "a"})) << "60 ms were left at the hold";
}

// The timer fires at 100 and 200. The hold at 250 keeps 50 ms of the interval, so after resuming
// at 5000 it fires at 5050 and then every 100 ms, next at 5150.
TEST_F(PendingTimersTest, ARepeatingTimerKeepsItsGridOverAHold)
{
    PendingTimers timers(*engine);
    int ticks = 0;
    timers.every(100, [&ticks] { ++ticks; });
    runTo(250);
    EXPECT_EQ(ticks, 2);
    timers.hold();
    runTo(5000);
    EXPECT_EQ(ticks, 2);
    timers.resume();
    runTo(5049);
    EXPECT_EQ(ticks, 2);
    runTo(5050);
    EXPECT_EQ(ticks, 3) << "50 ms were left of the interval";
    runTo(5150);
    EXPECT_EQ(ticks, 4);
    timers.cancelAll();
    runTo(6000);
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(timers.empty());
}

// owned still has its full 100 ms at the hold, so after the resume at 1000 it fires at 1100, after
// the set made while held fires at 1010.
TEST_F(PendingTimersTest, ASetMadeUnderAnotherIsHeldResumedAndCancelledWithIt)
{
    PendingTimers screen(*engine);
    auto owned = std::make_unique<PendingTimers>(screen);
    owned->after(100, [this] { calls.push_back("owned"); });
    screen.hold();
    PendingTimers madeWhileHeld(screen);
    madeWhileHeld.after(10, [this] { calls.push_back("made while held"); });
    runTo(1000);
    EXPECT_TRUE(calls.empty());
    screen.resume();
    runTo(1100);
    EXPECT_EQ(calls, (std::vector<std::string>{"made while held", "owned"}));
    owned->after(100, [this] { calls.push_back("cancelled"); });
    screen.cancelAll();
    runTo(2000);
    EXPECT_EQ(calls.size(), 2u);
    owned.reset();
    screen.hold();
    screen.resume();
    EXPECT_TRUE(madeWhileHeld.empty()) << "a set gone from under its parent is no longer reached";
}

TEST_F(PendingTimersTest, AParentMayGoBeforeTheSetsUnderIt)
{
    auto screen = std::make_unique<PendingTimers>(*engine);
    PendingTimers owned(*screen);
    owned.after(10, [this] { calls.push_back("owned"); });
    screen.reset();
    runTo(20);
    EXPECT_EQ(calls, std::vector<std::string>{"owned"});
}

}
