/*
 * Checks scale growth on DrawablePoint: growTo sets target scales, a per-step amount and a
 * callback, and each step moves both scales toward their targets without overshoot. It returns
 * true once both arrive, and only if a callback was given.
 */
#include "DrawablePoint.h"

#include <gtest/gtest.h>

namespace {

TEST(GrowableTest, EachAxisStopsAtItsTargetAndGrowthEndsWhenBothHave)
{
    DrawablePoint point;
    point.growTo(1.5f, 0.2f, 0.3f, [] {});

    // From scale 1 by 0.3, x goes to 1.3 and then stops at 1.5, while y goes to 0.7, then 0.4,
    // then stops at 0.2.
    EXPECT_FALSE(point.step());
    EXPECT_FLOAT_EQ(point.scaleX, 1.3f);
    EXPECT_FLOAT_EQ(point.scaleY, 0.7f);
    EXPECT_FALSE(point.step());
    EXPECT_FLOAT_EQ(point.scaleX, 1.5f) << "x arrived without overshoot";
    EXPECT_TRUE(point.step()) << "y arrives on the third step";
    EXPECT_FLOAT_EQ(point.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(point.scaleY, 0.2f);
    EXPECT_FALSE(point.step()) << "growth has ended";
}

TEST(GrowableTest, CallbackSeesTheTargetScale)
{
    DrawablePoint point;
    float seenX = 0;
    float seenY = 0;
    point.growTo(2, 2, 0.25f, [&] {
        seenX = point.getScaleX();
        seenY = point.getScaleY();
    });
    int steps = 1;
    // Growing from 1 to 2 by 0.25 takes four steps.
    while (!point.step())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(seenX, 0) << "the step only reports; the engine runs the callback";
    point.Growable::runCallback();
    EXPECT_FLOAT_EQ(seenX, 2);
    EXPECT_FLOAT_EQ(seenY, 2);
}

TEST(GrowableTest, ArrivalWithoutCallbackIsNotReported)
{
    DrawablePoint point;
    // The scales already equal the target, so the first step ends the growth without reporting it,
    // and a later setScaleX stays.
    point.growTo(1, 1, 0.5f, {});
    EXPECT_FALSE(point.step());
    point.setScaleX(3);
    EXPECT_FALSE(point.step());
    EXPECT_FLOAT_EQ(point.scaleX, 3) << "the growth ended on its first step";
}

TEST(GrowableTest, NewGrowthDropsTheOldCallbackUncalled)
{
    DrawablePoint point;
    int first = 0;
    int second = 0;
    point.growTo(2, 2, 1, [&] { ++first; });
    point.growTo(0.5f, 0.5f, 1, [&] { ++second; });
    ASSERT_TRUE(point.step());
    point.Growable::runCallback();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}
