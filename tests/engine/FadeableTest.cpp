/*
 * Checks colour fading on DrawablePoint: fade or fadeTo sets a target colour and a speed, and each
 * stepFade moves each 8-bit channel separately toward its target, stopping on it. stepFade returns
 * true on arrival only when the fade was given a callback, and the caller runs that callback with
 * runCallback.
 */
#include "DrawablePoint.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct FadeCase {
    const char* name;
    std::uint32_t from;
    std::uint32_t to;
    float speed;
    int steps; // 0: never arrives
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.name; }

class FadeStepTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeStepTest, ArrivesAfterTheGivenSteps)
{
    const FadeCase& c = GetParam();
    DrawablePoint point;
    point.colour = c.from;
    point.fade(c.to, c.speed, [] {});
    // steps counts the calls, the arriving one included, and stops at 1000 for a fade that never
    // arrives.
    int steps = 1;
    while (!point.stepFade() && steps < 1000)
        ++steps;
    if (c.steps == 0) {
        EXPECT_EQ(steps, 1000);
        EXPECT_EQ(point.colour, c.from);
    } else {
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(point.colour, c.to);
    }
}

// At speed two from alpha 0 it takes 128 steps: 127 bring alpha to 254 and the last stops on 255.
// Speed 0.5 truncates to no move upward but to a move of one downward.
INSTANTIATE_TEST_SUITE_P(Cases, FadeStepTest,
    ::testing::Values(
        FadeCase{"FadeInAtSpeedTwo", 0x00FFFFFF, 0xFFFFFFFF, 2, 128},
        FadeCase{"FadeInBelowSpeedOneNeverMoves", 0x00FFFFFF, 0xFFFFFFFF, 0.5f, 0},
        FadeCase{"FadeOutBelowSpeedOneMovesByOne", 0xFFFFFFFF, 0x00FFFFFF, 0.5f, 255},
        FadeCase{"ChannelsArriveSeparately", 0xFF000000, 0x80FF4000, 16, 16},
        FadeCase{"AlreadyThere", 0x12345678, 0x12345678, 1, 1}),
    CaseName());

TEST(FadeableTest, ChannelsMoveIndependentlyAndStopAtTheirTargets)
{
    DrawablePoint point;
    point.colour = 0xFF000000;
    point.fadeTo(0x80FF4000, 16);
    for (int step = 0; step < 4; ++step)
        point.stepFade();
    // Four steps at 16 take alpha from FF down to BF and red and green up to 40 each; green is
    // then at its target, and blue, already there, stays 0.
    EXPECT_EQ(point.colour, 0xBF404000u);
}

TEST(FadeableTest, ChannelStepTruncatesTowardZero)
{
    DrawablePoint point;
    point.fadeTo(0, 2.7f);
    int up = 10;
    // The moved value is truncated toward zero: 10 plus 2.7 gives 12, 10 minus 2.7 gives 7, and 19
    // plus 2.7 is stopped at 20, which returns true.
    EXPECT_FALSE(point.stepToward(up, 20));
    EXPECT_EQ(up, 12);
    int down = 10;
    EXPECT_FALSE(point.stepToward(down, 0));
    EXPECT_EQ(down, 7);
    int near = 19;
    EXPECT_TRUE(point.stepToward(near, 20));
    EXPECT_EQ(near, 20);
}

TEST(FadeableTest, SlowFadeMovesOnEveryFourthCall)
{
    DrawablePoint point;
    point.colour = 0x00000000;
    // In slow mode only every fourth call moves the colour.
    point.setSlowFade(true);
    point.fadeTo(0xFF000000, 1);
    std::vector<int> moved;
    for (int call = 1; call <= 12; ++call) {
        const std::uint32_t before = point.colour;
        point.stepFade();
        if (point.colour != before)
            moved.push_back(call);
    }
    EXPECT_EQ(moved, (std::vector<int>{4, 8, 12}));
}

TEST(FadeableTest, ArrivalIsReportedOnlyWithACallback)
{
    DrawablePoint point;
    point.colour = 0xFFFFFFFF;
    point.fadeTo(0xFEFFFFFF, 1);
    EXPECT_FALSE(point.stepFade());
    EXPECT_EQ(point.colour, 0xFEFFFFFFu);
    // fadeTo gave no callback, so arrival returned false yet ended the fade, and a colour set
    // later is not moved.
    point.setColour(0);
    EXPECT_FALSE(point.stepFade());
    EXPECT_EQ(point.colour, 0u) << "the fade ended on arrival";
}

TEST(FadeableTest, NewFadeDropsTheOldCallbackUncalled)
{
    DrawablePoint point;
    int first = 0;
    int second = 0;
    point.fade(0, 255, [&] { ++first; });
    point.fade(0xFFFFFFFF, 255, [&] { ++second; });
    ASSERT_TRUE(point.stepFade());
    // Qualified because Growable also has a runCallback reachable through DrawablePoint; the
    // second fade replaced the first callback.
    point.Fadeable::runCallback();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}
