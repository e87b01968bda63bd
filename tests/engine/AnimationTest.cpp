/*
 * Checks how Animation steps through its frames. Each advance returns a frame or -1 where a play
 * ends, repeat and times decide whether it goes on, and setFrame moves within the frames or
 * throws.
 */
#include "engine/Animation.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// An animation with one frame for each entry of steps, added in order.
Animation animationOf(const std::vector<int>& steps, bool repeat, int times)
{
    Animation animation("spin.png", repeat, times);
    for (int frameSteps : steps)
        animation.addFrame(frameSteps);
    return animation;
}

std::vector<int> advanceTimes(Animation& animation, int calls)
{
    std::vector<int> frames;
    for (int call = 0; call < calls; ++call)
        frames.push_back(animation.advance());
    return frames;
}

TEST(AnimationTest, RepeatingAnimationWrapsWithMinusOne)
{
    Animation animation = animationOf({3, 3, 3}, true, 0);
    // Nine advances over three frames of three: the wrap back to frame 0 comes out as -1, and the
    // frames go on after it.
    EXPECT_EQ(advanceTimes(animation, 9), (std::vector<int>{0, 0, 1, 1, 2, 2, -1, 0, 1}));
    EXPECT_FALSE(animation.isFinished());
}

TEST(AnimationTest, NonRepeatingAnimationIsFinishedAfterItsPlays)
{
    // With two plays asked for, the first -1 ends one play only; the second ends the animation and
    // leaves it on frame 0.
    Animation animation = animationOf({2, 2}, false, 2);
    EXPECT_EQ(advanceTimes(animation, 3), (std::vector<int>{0, 1, -1}));
    EXPECT_FALSE(animation.isFinished()) << "one play of two";
    EXPECT_EQ(advanceTimes(animation, 2), (std::vector<int>{1, -1}));
    EXPECT_TRUE(animation.isFinished());
    EXPECT_EQ(animation.currentFrame(), 0);
}

TEST(AnimationTest, SetFrameKeepsTheTickCount)
{
    Animation animation = animationOf({3, 3, 3}, true, 0);
    // Two of frame 0's three ticks are spent before the jump to the last frame.
    advanceTimes(animation, 2);
    animation.setFrame(2);
    EXPECT_EQ(animation.currentFrame(), 2);
    EXPECT_EQ(animation.advance(), -1) << "the third tick ends the frame just set";
}

struct BadFrameCase {
    const char* name;
    int index;
};

void PrintTo(const BadFrameCase& c, std::ostream* out) { *out << c.name; }

class AnimationBadFrameTest : public ::testing::TestWithParam<BadFrameCase> {};

TEST_P(AnimationBadFrameTest, SetFrameOutOfRangeThrows)
{
    Animation animation = animationOf({1, 1, 1}, true, 0);
    // Starting on frame 1 shows that a refused index leaves the frame as it was.
    animation.setFrame(1);
    try {
        animation.setFrame(GetParam().index);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "An invalid frame was specified.");
    }
    EXPECT_EQ(animation.currentFrame(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationBadFrameTest,
    ::testing::Values(BadFrameCase{"Negative", -1}, BadFrameCase{"FrameCount", 3}, BadFrameCase{"FarBeyond", 1000}),
    CaseName());

TEST(AnimationTest, AnimationWithoutFramesStaysOnFrameZero)
{
    // No frame was added: advance stays on 0 and never reports an end.
    Animation animation("empty.png", true, 0);
    EXPECT_EQ(advanceTimes(animation, 3), (std::vector<int>{0, 0, 0}));
}

}
