/*
 * Tests the two kinds of sliding on a DrawablePoint. Constant-speed slides are advanced by
 * stepSlide: after any delay steps, each step covers a fixed Manhattan distance shared between the
 * axes. Timed slides are advanced by stepTimedSlide with milliseconds and eased over a duration. A
 * step only reports arrival, and the test then calls runCallback itself. Starting a new slide
 * replaces the old one along with its callback, and stopSliding halts either kind.
 */
#include "DrawablePoint.h"
#include "support/CaseName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct DiagonalCase {
    const char* name;
    float fromX;
    float fromY;
    float toX;
    float toY;
    float speed; // 0: exactly the Manhattan distance
    int steps;
};

void PrintTo(const DiagonalCase& c, std::ostream* out) { *out << c.name; }

class SlideStepTest : public ::testing::TestWithParam<DiagonalCase> {};

// Both axes arrive together on the step that covers the rest of the way,
// and not one step earlier or later.
TEST_P(SlideStepTest, BothAxesArriveOnTheSameStep)
{
    const DiagonalCase& c = GetParam();
    DrawablePoint point(c.fromX, c.fromY);
    int completions = 0;
    // A speed of 0 in a case means the whole Manhattan distance, so that slide arrives in one
    // step. ThreeFour covers 70 at 10 a step, taking 7 steps; UpAndLeft covers 60+80=140 at 35 a
    // step, taking 4 steps.
    const float speed = c.speed > 0 ? c.speed : std::fabs(c.fromX - c.toX) + std::fabs(c.fromY - c.toY);
    point.slideToThen(c.toX, c.toY, speed, [&] { ++completions; }, 0);

    // No step before the last may land either axis on its target.
    for (int step = 1; step < c.steps; ++step) {
        ASSERT_FALSE(point.stepSlide()) << "step " << step;
        EXPECT_NE(point.x, c.toX) << "step " << step;
        EXPECT_NE(point.y, c.toY) << "step " << step;
    }
    ASSERT_TRUE(point.stepSlide());
    EXPECT_EQ(point.x, c.toX);
    EXPECT_EQ(point.y, c.toY);

    point.Slidable::runCallback();
    EXPECT_EQ(completions, 1);
    // After arrival the slide is over, so a further step reports nothing.
    EXPECT_FALSE(point.stepSlide());
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideStepTest,
    ::testing::Values(
        DiagonalCase{"ThreeFourInSevenSteps", 0, 0, 30, 40, 10, 7},
        DiagonalCase{"UpAndLeft", 100, 100, 40, 20, 35, 4},
        DiagonalCase{"SpeedBeyondTheDistance", 0, 0, 3, 4, 100, 1},
        // Distances whose rounded shares leave one axis a hair short of its target.
        DiagonalCase{"XShortByRounding", -307.927704f, -266.307983f, 225.669617f, -297.122375f, 0, 1},
        DiagonalCase{"YShortByRounding", 207.686584f, 16.0946045f, 246.746216f, -42.6678467f, 0, 1},
        DiagonalCase{"IntegerDistance", -500, -372, -198, 499, 1173, 1}),
    CaseName());

// Each step covers 10 of the 70 in total, shared by axis: 30/7 in x and 40/7 in y.
TEST(SlidableTest, MovesTheSpeedInManhattanDistancePerStep)
{
    DrawablePoint point(0, 0);
    point.slideTo(30, 40, 10);
    point.stepSlide();
    EXPECT_FLOAT_EQ(point.x, 30.0f / 7);
    EXPECT_FLOAT_EQ(point.y, 40.0f / 7);
}

// The steps reach 10 and then 20; the third stops at 25 instead of going on to 30.
TEST(SlidableTest, StraightSlideEndsOnTheTargetWithoutOvershoot)
{
    DrawablePoint point(0, 5);
    point.slideTo(25, 5, 10);
    point.stepSlide();
    point.stepSlide();
    EXPECT_FLOAT_EQ(point.x, 20);
    point.stepSlide();
    EXPECT_FLOAT_EQ(point.x, 25);
    EXPECT_FLOAT_EQ(point.y, 5);
}

TEST(SlidableTest, DelayStepsComeBeforeTheFirstMove)
{
    DrawablePoint point(10, 10);
    bool called = false;
    point.slideToThen(10, 10, 5, [&] { called = true; }, 2);
    EXPECT_FALSE(point.stepSlide());
    EXPECT_FALSE(point.stepSlide());
    EXPECT_TRUE(point.stepSlide()) << "a slide to where it stands arrives on the first real step";
    EXPECT_FALSE(called) << "the step only reports; the engine runs the callback after its walk";
}

// The distance of 4 is within one step of 5, so the point arrives, but with no callback stepSlide
// returns false.
TEST(SlidableTest, ArrivalWithoutCallbackReportsNothingAndEndsTheSlide)
{
    DrawablePoint point(0, 0);
    point.slideTo(4, 0, 5);
    EXPECT_FALSE(point.stepSlide());
    EXPECT_FLOAT_EQ(point.x, 4);

    point.setPosition(50, 50);
    point.stepSlide();
    EXPECT_FLOAT_EQ(point.x, 50) << "the finished slide no longer moves the point";
}

// The second call is a timed slide of zero duration, which ends on its first step, so only its
// callback is left to run.
TEST(SlidableTest, NewSlideDropsTheOldCallbackUncalled)
{
    DrawablePoint point(0, 0);
    std::vector<std::string> calls;
    point.slideToThen(10, 0, 100, [&] { calls.push_back("first"); }, 0);
    point.slideOverEasedThen(0, 10, 0, 0, [&] { calls.push_back("second"); });
    ASSERT_TRUE(point.stepTimedSlide(1));
    point.Slidable::runCallback();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST(SlidableTest, CallbackMayStartTheNextSlideOnTheSameObject)
{
    DrawablePoint point(0, 0);
    std::vector<std::string> arrivals;
    const std::string back = "back";
    // The inner callback copies back by value, so it holds nothing that lives only in the outer
    // closure, which the new slide replaces.
    point.slideToThen(10, 0, 20, [&, back] {
        arrivals.push_back("there");
        point.slideToThen(0, 0, 20, [&arrivals, back] { arrivals.push_back(back); }, 0);
        arrivals.push_back("next slide started");
    }, 0);

    ASSERT_TRUE(point.stepSlide());
    point.Slidable::runCallback();
    ASSERT_TRUE(point.stepSlide());
    point.Slidable::runCallback();
    EXPECT_EQ(arrivals, (std::vector<std::string>{"there", "next slide started", "back"}));
    EXPECT_FLOAT_EQ(point.x, 0);
}

TEST(SlidableTest, ConstantSpeedStepWaitsWhileATimedSlideRuns)
{
    DrawablePoint point(0, 0);
    point.slideOverEased(100, 0, 100, -1);
    EXPECT_FALSE(point.stepSlide());
    EXPECT_FLOAT_EQ(point.x, 0);
}

// After the first 60 ms, 40 ms of the 100 ms delay remain. The next 60 ms finish the delay and
// leave 20 ms of a 100 ms linear slide, a fifth of the way to (100, 50). At 80 ms of motion, x is
// 80.
TEST(SlidableTest, TimedSlideDelayOvershootIsUsedForMotion)
{
    DrawablePoint point(0, 0);
    point.slideOverDelayed(100, 50, 100, -1, {}, 100);
    EXPECT_FALSE(point.stepTimedSlide(60));
    EXPECT_FLOAT_EQ(point.x, 0) << "40 ms of delay left";
    EXPECT_FALSE(point.stepTimedSlide(60));
    EXPECT_FLOAT_EQ(point.x, 20) << "20 ms of motion";
    EXPECT_FLOAT_EQ(point.y, 10);
    EXPECT_FALSE(point.stepTimedSlide(60));
    EXPECT_FLOAT_EQ(point.x, 80);
}

// At 100 ms elapsed the point sits on the target, but the end is not yet reported; the next step,
// of any length, reports it once.
TEST(SlidableTest, TimedSlideReachingTheDurationExactlyEndsOnTheNextStep)
{
    DrawablePoint point(0, 0);
    point.slideOverEased(100, 0, 100, -1);
    EXPECT_FALSE(point.stepTimedSlide(50));
    EXPECT_FALSE(point.stepTimedSlide(50));
    EXPECT_FLOAT_EQ(point.x, 100);
    EXPECT_TRUE(point.stepTimedSlide(16)) << "ends even without a callback";
    EXPECT_FLOAT_EQ(point.x, 100);
    EXPECT_FALSE(point.stepTimedSlide(16));
}

TEST(SlidableTest, TimedSlideOfNoDurationJumpsAndEndsOnItsFirstStep)
{
    DrawablePoint point(5, 5);
    point.slideOver(-20, 30, 0);
    EXPECT_TRUE(point.stepTimedSlide(16));
    EXPECT_FLOAT_EQ(point.x, -20);
    EXPECT_FLOAT_EQ(point.y, 30);
}

// The second slide starts from 50, where the first left the point, so 25 of 100 ms linear gives 50
// - 12.5 = 37.5.
TEST(SlidableTest, TimedSlideStartsFromWhereTheObjectIsWhenAsked)
{
    DrawablePoint point(0, 0);
    point.slideOverEased(100, 0, 100, -1);
    point.stepTimedSlide(50);
    point.slideOverEased(0, 0, 100, -1);
    point.stepTimedSlide(25);
    EXPECT_FLOAT_EQ(point.x, 37.5f);
}

// The constant-speed slide starts from 50, so one step of 10 leaves the point at 40.
TEST(SlidableTest, StopSlidingHaltsBothKinds)
{
    DrawablePoint point(0, 0);
    point.slideOverEased(100, 0, 100, -1);
    point.stepTimedSlide(50);
    point.stopSliding();
    EXPECT_FALSE(point.stepTimedSlide(50));
    EXPECT_FALSE(point.stepSlide());
    EXPECT_FLOAT_EQ(point.x, 50);

    point.slideTo(0, 0, 10);
    point.stepSlide();
    point.stopSliding();
    EXPECT_FALSE(point.stepSlide());
    EXPECT_FLOAT_EQ(point.x, 40);
}

}
