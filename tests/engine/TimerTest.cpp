/*
 * Checks Timer against a manual clock: SetUp starts the clock at tick 0 before each test and
 * TearDown puts the system clock back, so every due time is an exact tick. Each test builds a
 * timer with an interval, a repeat flag and a callback, moves the clock with advanceTo and calls
 * poll. poll runs the callback once for each due time passed, and in these tests it returns false
 * for a repeating timer and true for a finished one-shot one. The recorder callback stores the
 * tick of each firing in firedAt, so the expectations read firing times directly. The last two
 * tests drive a member-function functor, first through a timer and then on its own.
 */
#include "engine/TSpecificFunctor.h"
#include "engine/Timer.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::useManual(0); }
    void TearDown() override { platform::Clock::useSystem(); }

    // Moves the manual clock to an absolute tick by advancing it by the difference. The difference
    // is unsigned, so the target must not lie below the current tick.
    static void advanceTo(std::uint32_t tick)
    {
        platform::Clock::advance(tick - platform::Clock::tickCount());
    }

    std::vector<std::uint32_t> firedAt;

    // Each firing appends the clock's tick at that moment, so firedAt lists when the timer fired.
    // It captures this, so the timer must not outlive the fixture.
    std::function<void()> recorder()
    {
        return [this] { firedAt.push_back(platform::Clock::tickCount()); };
    }
};

TEST_F(TimerTest, FiresWhenTheClockReachesTheDueTime)
{
    Timer timer(100, true, recorder());
    // The first due time is 100, one interval from tick 0. At 99 nothing fires; at exactly 100 it
    // fires once, and poll still reports false because a repeating timer stays alive.
    advanceTo(99);
    EXPECT_FALSE(timer.poll());
    EXPECT_TRUE(firedAt.empty());
    advanceTo(100);
    EXPECT_FALSE(timer.poll());
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(TimerTest, LateRepeatingTimerCatchesUpInOnePollAndStaysOnItsGrid)
{
    Timer timer(100, true, recorder());
    // Four due times have passed by 450, and one poll runs all four. The next due time is 500, on
    // the 100 grid, not 450 + 100 = 550.
    advanceTo(450);
    EXPECT_FALSE(timer.poll());
    EXPECT_EQ(firedAt.size(), 4u) << "due at 100, 200, 300 and 400";
    EXPECT_EQ(timer.getDue(), 500u);

    advanceTo(499);
    timer.poll();
    EXPECT_EQ(firedAt.size(), 4u);
    advanceTo(500);
    timer.poll();
    EXPECT_EQ(firedAt.size(), 5u);
}

TEST_F(TimerTest, LateOneShotTimerFiresOnceAndReportsItIsFinished)
{
    Timer timer(100, false, recorder());
    // Ten intervals late, the one-shot still fires only once, and poll returns true to say the
    // timer is done.
    advanceTo(1100);
    EXPECT_TRUE(timer.poll());
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(TimerTest, RepeatingTimerWithoutIntervalFiresOncePerPoll)
{
    // With interval 0 every poll fires, even twice at the same tick 0, so the recorded ticks are
    // 0, 0 and 30.
    Timer timer(0, true, recorder());
    EXPECT_FALSE(timer.poll());
    EXPECT_FALSE(timer.poll());
    advanceTo(30);
    EXPECT_FALSE(timer.poll());
    EXPECT_EQ(firedAt, (std::vector<std::uint32_t>{0, 0, 30}));

    // After the firing at 30 the next due time is counted from tick 30, so delay(50) means the
    // poll at 30 finds the timer not yet due.
    timer.delay(50);
    timer.poll();
    EXPECT_EQ(firedAt.size(), 3u) << "due again from the present, so a delay holds it back";
}

TEST_F(TimerTest, DelayMovesTheDueTimeLater)
{
    Timer timer(10, true, recorder());
    // The due time is 10 plus a 2500.9 delay. The timer does not fire at 2509 but does at 2510, so
    // the fraction does not push the due time to 2511.
    timer.delay(2500.9f);
    advanceTo(2509);
    timer.poll();
    EXPECT_TRUE(firedAt.empty());
    advanceTo(2510);
    timer.poll();
    EXPECT_EQ(firedAt, std::vector<std::uint32_t>{2510});
}

TEST_F(TimerTest, CancelledTimerStopsItsCatchUpAndFiresNoMore)
{
    std::unique_ptr<Timer> timer;
    int calls = 0;
    // The callback cancels the timer from inside its second call. The catch-up poll at 450, which
    // would otherwise fire four times, stops after two, and later polls fire nothing. timer is
    // captured by reference, so it is set before the callback can run.
    timer = std::make_unique<Timer>(100, true, [&] {
        if (++calls == 2)
            timer->cancel();
    });
    advanceTo(450);
    timer->poll();
    EXPECT_EQ(calls, 2);
    advanceTo(1000);
    timer->poll();
    EXPECT_EQ(calls, 2);
}

class Listener {
public:
    void onTick(int argument) { arguments.push_back(argument); }
    std::vector<int> arguments;
};

TEST_F(TimerTest, ObjectTimerCallsTheBoundMemberWithItsArgument)
{
    Listener listener;
    // The functor binds onTick to listener, and the timer passes it 7 on each firing: by tick 250
    // it has fired at 100 and 200.
    Timer timer(100, true, std::make_unique<TSpecificFunctor<Listener>>(&listener, &Listener::onTick), 7);
    advanceTo(250);
    timer.poll();
    EXPECT_EQ(listener.arguments, (std::vector<int>{7, 7}));
}

TEST_F(TimerTest, FunctorsSecondOperationCallsTheBoundMember)
{
    Listener listener;
    // Both invoke and the call operator, used through the TFunctor base, reach the bound member in
    // call order.
    std::unique_ptr<TFunctor> functor = std::make_unique<TSpecificFunctor<Listener>>(&listener, &Listener::onTick);
    functor->invoke(0);
    (*functor)(3);
    EXPECT_EQ(listener.arguments, (std::vector<int>{0, 3}));
}

}
