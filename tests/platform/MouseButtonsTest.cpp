/*
 * Checks that platform::MouseButtons turns recorded button reports into one state per advance
 * call. A press and release between two calls must still show as down then up. Each button moves
 * on by itself, repeated reports count once, and a long backlog is shortened to whole clicks.
 */
#include "platform/MouseButtons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MouseButtonsTest : public ::testing::Test {
protected:
    // The recorded state outlives a test, so it is cleared on both sides of each one to keep the
    // tests independent.
    void SetUp() override { platform::MouseButtons::clear(); }
    void TearDown() override { platform::MouseButtons::clear(); }

    static bool leftAfterAdvance() { return platform::MouseButtons::advance()[0]; }
};

TEST_F(MouseButtonsTest, APressAndReleaseBetweenTwoLooksShowsDownThenUp)
{
    platform::MouseButtons::record(0, true);
    platform::MouseButtons::record(0, false);
    EXPECT_TRUE(leftAfterAdvance());
    EXPECT_FALSE(leftAfterAdvance());
    EXPECT_FALSE(leftAfterAdvance());
}

TEST_F(MouseButtonsTest, ButtonsMoveOnIndependently)
{
    platform::MouseButtons::record(1, true);
    platform::MouseButtons::record(0, true);
    platform::MouseButtons::record(0, false);
    const auto first = platform::MouseButtons::advance();
    EXPECT_TRUE(first[0]);
    EXPECT_TRUE(first[1]);
    const auto second = platform::MouseButtons::advance();
    EXPECT_FALSE(second[0]);
    EXPECT_TRUE(second[1]) << "still held";
}

TEST_F(MouseButtonsTest, RepeatedReportsOfOneStateCountOnce)
{
    platform::MouseButtons::record(0, true);
    platform::MouseButtons::record(0, true);
    platform::MouseButtons::record(0, false);
    EXPECT_TRUE(leftAfterAdvance());
    EXPECT_FALSE(leftAfterAdvance());
}

TEST_F(MouseButtonsTest, ALongBacklogKeepsWholeClicksAndEndsReleased)
{
    for (int click = 0; click < 20; ++click) {
        platform::MouseButtons::record(0, true);
        platform::MouseButtons::record(0, false);
    }
    std::vector<bool> seen;
    for (int look = 0; look < 12; ++look)
        seen.push_back(leftAfterAdvance());
    EXPECT_TRUE(seen.front());
    EXPECT_FALSE(seen.back());
    // Starts at 1 for the first press from released: T, F, T, F, F... gives 4. An even count of at
    // most 8 means whole clicks were kept and some dropped.
    int changes = 1;
    for (std::size_t i = 1; i < seen.size(); ++i)
        changes += seen[i] != seen[i - 1] ? 1 : 0;
    EXPECT_LE(changes, 8);
    EXPECT_EQ(changes % 2, 0) << "presses and releases in pairs";
}

TEST_F(MouseButtonsTest, UnknownButtonsAreIgnored)
{
    platform::MouseButtons::record(-1, true);
    platform::MouseButtons::record(platform::MouseButtons::count, true);
    // Only indices 0 to count - 1 are kept; State{} has every button up.
    EXPECT_EQ(platform::MouseButtons::advance(), platform::MouseButtons::State{});
}

}
