/*
 * Checks the engine's timer list against platform::Clock, which the tests move by hand, so every
 * firing tick is exact; record logs "name@tick", and the expected ticks assume the clock reads 0
 * when each test starts. Newer timers are polled first. A late repeating timer catches up on its
 * grid of due times, but one pass spends at most Timer::catchUpLimitMs catching up and drops the
 * rest. One-shots fire once and are deleted, and timers added during a pass wait for the next one.
 * Removals during a pass take effect at once, and a throwing callback leaves the list usable.
 */
#include "engine/Engine.h"
#include "engine/Timer.h"
#include "platform/Clock.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EngineTimersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data is written before the Engine is made.
        workspace.writeMinimalData();
        engine = std::make_unique<Engine>();
    }

    // Takes an absolute tick; the subtraction is unsigned, so tick must not lie before the current
    // count.
    static void advanceTo(std::uint32_t tick) { platform::Clock::advance(tick - platform::Clock::tickCount()); }

    std::function<void()> record(const std::string& name)
    {
        // Captures this, so the callbacks may only run while the fixture lives; the tick is read
        // when the timer fires, not when it is made.
        return [this, name] { calls.push_back(name + "@" + std::to_string(platform::Clock::tickCount())); };
    }

    TempWorkspace workspace;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> calls;
};

TEST_F(EngineTimersTest, NewerTimersArePolledFirst)
{
    // Both fall due at 100; the newer one fires first in each pass.
    engine->addTimer(100, true, record("older"));
    engine->addTimer(100, true, record("newer"));
    advanceTo(100);
    engine->updateTimers();
    advanceTo(200);
    engine->updateTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"newer@100", "older@100", "newer@200", "older@200"}));
}

TEST_F(EngineTimersTest, LateRepeatingTimerCatchesUpInOnePoll)
{
    Timer* timer = engine->addTimer(100, true, record("tick"));
    // With interval 100 and the clock at 450, the due times 100, 200, 300 and 400 have passed, so
    // one poll fires four times and leaves the next due time at 500.
    advanceTo(450);
    engine->updateTimers();
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(timer->getDue(), 500u) << "on its grid: the missed due time 100 + 400";
}

// Each firing takes 20 ms of a 10 ms interval, as record moves did among
// thousands of sprites. Caught up in full, every pass would take twice as
// long as the one before, and the loop would stop answering the window.
TEST_F(EngineTimersTest, APassThatFallsBehindDropsWhatItCannotCatchUpAndStaysOnItsGrid)
{
    constexpr std::uint32_t slowFiring = 20;
    Timer* slow = engine->addTimer(10, true, [] { platform::Clock::advance(slowFiring); });
    for (int pass = 0; pass < 20; ++pass) {
        platform::Clock::advance(16);
        const std::uint32_t start = platform::Clock::tickCount();
        engine->updateTimers();
        const std::uint32_t end = platform::Clock::tickCount();
        // Pass time is bounded by the limit plus one firing, because a firing started just inside
        // the limit still runs its full 20 ms.
        EXPECT_LE(end - start, Timer::catchUpLimitMs + slowFiring) << "pass " << pass;
        // Signed, since the due time may lie after end and the unsigned difference would wrap.
        const auto behind = static_cast<std::int64_t>(end) - static_cast<std::int64_t>(slow->getDue());
        EXPECT_LE(behind, static_cast<std::int64_t>(Timer::catchUpLimitMs))
            << "pass " << pass << ": what it could not catch up is dropped";
        EXPECT_EQ(slow->getDue() % 10, 0u) << "pass " << pass << ": on its grid of 10 + k x 10";
    }
}

TEST_F(EngineTimersTest, ATimerPolledOnceTheCatchUpTimeIsUsedUpStillFiresForItsDueTime)
{
    // steady is older, so the slow timer is polled first and its 20 ms firings use up the catch-up
    // time; steady then fires once at 1000 + catchUpLimitMs instead of once per missed interval,
    // and its next due time is one interval later.
    Timer* steady = engine->addTimer(10, true, record("steady"));
    engine->addTimer(10, true, [] { platform::Clock::advance(20); });
    advanceTo(1000);
    engine->updateTimers();
    const std::uint32_t limitUsed = 1000 + Timer::catchUpLimitMs;
    EXPECT_EQ(calls, std::vector<std::string>{"steady@" + std::to_string(limitUsed)});
    EXPECT_EQ(steady->getDue(), limitUsed + 10) << "the rest dropped, on its grid";
}

TEST_F(EngineTimersTest, OneShotFiresOnceHoweverLateAndIsDeleted)
{
    Timer* timer = engine->addTimer(100, false, record("once"));
    // Due at 100 and polled at 1100, it fires once and the second poll finds it gone; timer is
    // only compared by hasTimer after deletion, never dereferenced.
    advanceTo(1100);
    engine->updateTimers();
    engine->updateTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"once@1100"}));
    EXPECT_FALSE(engine->hasTimer(timer));
}

TEST_F(EngineTimersTest, ATimerAddedByACallbackWaitsForTheNextPass)
{
    engine->addTimer(100, false, [this] {
        calls.push_back("adder");
        // The new timer is due at once, yet it does not fire in the pass that added it; it fires
        // in the next pass, at the same tick.
        engine->addTimer(0, true, record("added"));
    });
    advanceTo(100);
    engine->updateTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    engine->updateTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added@100"}));
}

TEST_F(EngineTimersTest, ARepeatingTimerRemovingItselfStopsItsCatchUpAndIsGone)
{
    Timer* timer = nullptr;
    // timer is captured by reference because it is assigned only after addTimer returns; the
    // callback runs later, inside updateTimers.
    timer = engine->addTimer(100, true, [this, &timer] {
        calls.push_back("self");
        engine->removeTimer(timer);
    });
    // At 500 the timer would catch up five times; removing itself in the first firing stops the
    // rest.
    advanceTo(500);
    engine->updateTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    EXPECT_FALSE(engine->hasTimer(timer));
    advanceTo(1000);
    engine->updateTimers();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EngineTimersTest, AOneShotRemovingItselfIsDeletedOnce)
{
    Timer* timer = nullptr;
    // The one-shot would be deleted after firing anyway; its own removal must not delete it a
    // second time, and the next poll must run on the list as left.
    timer = engine->addTimer(100, false, [this, &timer] { engine->removeTimer(timer); });
    advanceTo(100);
    engine->updateTimers();
    EXPECT_FALSE(engine->hasTimer(timer));
    engine->updateTimers();
}

TEST_F(EngineTimersTest, ACallbackRemovesTimersPolledBeforeAndAfterIt)
{
    Timer* older = engine->addTimer(100, true, record("older"));
    Timer* newer = nullptr;
    // Polling order is newer, remover, older. The remover takes out older before it is polled, so
    // it is never called, and takes out newer after it has fired; newer is captured by reference
    // because it is assigned later.
    Timer* remover = engine->addTimer(100, true, [this, &older, &newer] {
        calls.push_back("remover");
        engine->removeTimer(older);
        engine->removeTimer(newer);
    });
    newer = engine->addTimer(100, true, record("newer"));
    advanceTo(100);
    engine->updateTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"newer@100", "remover"})) << "the older one is not called";
    EXPECT_FALSE(engine->hasTimer(older));
    EXPECT_FALSE(engine->hasTimer(newer));
    EXPECT_TRUE(engine->hasTimer(remover));
    advanceTo(200);
    engine->updateTimers();
    // The remover survives and fires alone at 200.
    EXPECT_EQ(calls, (std::vector<std::string>{"newer@100", "remover", "remover"}));
}

TEST_F(EngineTimersTest, RemovingATimerNotInTheListChangesNothing)
{
    // A Timer never added to the engine; removing it, or nullptr, must leave the list as it was.
    Timer stranger(100, true, record("stranger"));
    engine->addTimer(100, true, record("kept"));
    engine->removeTimer(&stranger);
    engine->removeTimer(nullptr);
    advanceTo(100);
    engine->updateTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept@100"}));
}

TEST_F(EngineTimersTest, DelayMovesEveryDueTimeLater)
{
    engine->addTimer(10, false, record("soon"));
    // The delay is in milliseconds as a float: due time 10 becomes 2510, so 2509 is still early.
    engine->delayTimers(2500.0f);
    advanceTo(2509);
    engine->updateTimers();
    EXPECT_TRUE(calls.empty());
    advanceTo(2510);
    engine->updateTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"soon@2510"}));
}

TEST_F(EngineTimersTest, ObjectTimersCallTheirFunctorWithTheArgument)
{
    struct Recorder : TFunctor {
        std::vector<int>& seen;
        explicit Recorder(std::vector<int>& seen)
            : seen(seen)
        {
        }
        // Both call forms record the argument, so the test holds whichever one the engine uses;
        // interval 50 at tick 100 gives two firings, each passing 7.
        void operator()(int argument) override { seen.push_back(argument); }
        void invoke(int argument) override { seen.push_back(argument); }
    };
    std::vector<int> seen;
    engine->addObjectTimer(50, true, std::make_unique<Recorder>(seen), 7);
    advanceTo(100);
    engine->updateTimers();
    EXPECT_EQ(seen, (std::vector<int>{7, 7}));
}

TEST_F(EngineTimersTest, ACallbackThatThrowsLeavesTheListUsable)
{
    Timer* removed = engine->addTimer(100, true, record("removed"));
    // Added later, so polled first: it removes removed and then throws out of updateTimers.
    engine->addTimer(100, true, [this, &removed] {
        engine->removeTimer(removed);
        throw std::runtime_error("boom");
    });
    advanceTo(100);
    EXPECT_THROW(engine->updateTimers(), std::runtime_error);
    // The removal made before the throw stands.
    EXPECT_FALSE(engine->hasTimer(removed));
    engine->addTimer(0, true, record("later"));
    // The thrower's due time has already moved to 200, so this poll at 100 fires only the new
    // interval-0 timer.
    EXPECT_NO_THROW(engine->updateTimers()) << "the timer that threw is not due again before its next interval";
    EXPECT_EQ(calls, (std::vector<std::string>{"later@100"}));
    advanceTo(200);
    EXPECT_THROW(engine->updateTimers(), std::runtime_error) << "and fires at that one";
}

TEST_F(EngineTimersTest, AOneShotCallbackThatThrowsIsSpent)
{
    int fired = 0;
    // A one-shot that throws counts as fired and is not called again at 300.
    engine->addTimer(100, false, [&fired] {
        ++fired;
        throw std::runtime_error("boom");
    });
    advanceTo(100);
    EXPECT_THROW(engine->updateTimers(), std::runtime_error);
    advanceTo(300);
    EXPECT_NO_THROW(engine->updateTimers());
    EXPECT_EQ(fired, 1);
}

TEST(EngineTimerOwnershipTest, TheEngineDeletesItsTimersAndTheirFunctors)
{
    struct Watched : TFunctor {
        bool& deleted;
        explicit Watched(bool& deleted)
            : deleted(deleted)
        {
        }
        ~Watched() override { deleted = true; }
        void operator()(int) override {}
        void invoke(int) override {}
    };
    TempWorkspace workspace;
    workspace.writeMinimalData();
    // Declared outside the block so it outlives the engine whose destruction sets it.
    bool deleted = false;
    {
        Engine engine;
        // The unique_ptr hands the functor to the engine; leaving the block destroys the engine,
        // which must delete it.
        engine.addObjectTimer(100, true, std::make_unique<Watched>(deleted), 0);
    }
    EXPECT_TRUE(deleted);
}

}
