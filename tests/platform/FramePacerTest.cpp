/*
 * Checks how long FramePacer waits after each present to hold frames to the display's refresh
 * interval. With Clock in manual mode, sleeps move time forward exactly, so each reported wait can
 * be read off the clock. Frames keep to a grid of slots: a swapped present that waited or a frame
 * past its slot is not held, and one a whole interval late restarts the grid.
 */
#include "platform/Clock.h"
#include "platform/FramePacer.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One second in microseconds divided by 60, rounded down from 16666.67.
constexpr std::uint64_t interval = 16666; // 60 Hz

// One frame after a first one that returned at 0: the work until the
// present, how long the present took, whether it swapped the whole frame;
// then how long the pacer waited after it.
struct PacingCase {
    std::string name;
    std::uint64_t workUs;
    std::uint64_t presentUs;
    bool swapped;
    std::uint64_t expectedWaitUs;
};

void PrintTo(const PacingCase& c, std::ostream* out)
{
    *out << c.name;
}

class FramePacingTest : public ::testing::TestWithParam<PacingCase> {
protected:
    void SetUp() override { platform::Clock::useManual(0); }
    void TearDown() override { platform::Clock::useSystem(); }
};

TEST_P(FramePacingTest, WaitsOutTheIntervalUnlessThePresentWaited)
{
    const PacingCase& c = GetParam();
    platform::FramePacer pacer(60);
    pacer.framePresented(platform::Clock::microseconds(), true);
    ASSERT_EQ(platform::Clock::microseconds(), 0u) << "the first frame has nothing to wait for";

    platform::Clock::sleepMicroseconds(c.workUs);
    const std::uint64_t presentStarted = platform::Clock::microseconds();
    platform::Clock::sleepMicroseconds(c.presentUs);
    const std::uint64_t presentReturned = platform::Clock::microseconds();
    // For QuickPresentWaitsTheRest the present returns at 2100, so the wait is 16666 - 2100 =
    // 14566, ending the frame at 16666.
    EXPECT_EQ(pacer.framePresented(presentStarted, c.swapped), c.expectedWaitUs) << "the wait it reports";
    EXPECT_EQ(platform::Clock::microseconds() - presentReturned, c.expectedWaitUs);
}

// Only a swapped present that took long, 8000 here, counts as a wait for the screen. Unswapped,
// the same 8000 is ordinary work, and the frame still waits 16666 - 9000.
INSTANTIATE_TEST_SUITE_P(Cases, FramePacingTest,
    ::testing::Values(PacingCase{"QuickPresentWaitsTheRest", 2000, 100, true, interval - 2100},
        PacingCase{"SkippedFrameWaitsTheRest", 1000, 0, false, interval - 1000},
        PacingCase{"PresentThatWaitedForTheScreenIsNotHeldBack", 1000, 8000, true, 0},
        PacingCase{"AreasCopiedOrNoPresentAreNeverTakenForAWait", 1000, 8000, false, interval - 9000},
        PacingCase{"SlowFrameDoesNotWait", 20000, 100, true, 0},
        PacingCase{"FrameOfExactlyOneIntervalDoesNotWait", interval, 0, false, 0}),
    CaseName());

TEST(FramePacerTest, TheIntervalFollowsTheRefreshRateWithSixtyHertzWhenUnknown)
{
    EXPECT_EQ(platform::FramePacer(60).intervalMicroseconds(), interval);
    // Rates round down: 1000000 / 75 = 13333 and 1000000 / 144 = 6944; a rate of 0 falls back to
    // 60.
    EXPECT_EQ(platform::FramePacer(0).intervalMicroseconds(), interval);
    EXPECT_EQ(platform::FramePacer(75).intervalMicroseconds(), 13333u);
    EXPECT_EQ(platform::FramePacer(144).intervalMicroseconds(), 6944u);
}

// Sleeps overshoot; frames keep to their grid so that the display's rate
// holds: a frame that came a little late leaves the next one less to wait.
TEST(FramePacerTest, ALateFrameKeepsTheGridUnlessItMissedAWholeInterval)
{
    platform::Clock::useManual(0);
    platform::FramePacer pacer(60);
    pacer.framePresented(0, true);
    platform::Clock::sleepMicroseconds(interval + 500);
    // The present at 17166 is 500 past the slot at 16666: no wait, and the next slot stays at
    // 33332.
    EXPECT_EQ(pacer.framePresented(platform::Clock::microseconds(), false), 0u);
    platform::Clock::sleepMicroseconds(100);
    // At 17266 the wait to 33332 is 16066, interval - 600, which absorbs the lateness.
    EXPECT_EQ(pacer.framePresented(platform::Clock::microseconds(), false), interval - 600);
    EXPECT_EQ(platform::Clock::microseconds(), 2 * interval);

    platform::Clock::sleepMicroseconds(3 * interval);
    // At 83330 this frame has missed whole slots, so the grid restarts here and the next frame
    // waits one interval less its 100.
    pacer.framePresented(platform::Clock::microseconds(), false);
    platform::Clock::sleepMicroseconds(100);
    EXPECT_EQ(pacer.framePresented(platform::Clock::microseconds(), false), interval - 100)
        << "after a long frame the grid starts anew";
    platform::Clock::useSystem();
}

TEST(FramePacerTest, SuccessiveStillFramesComeOneIntervalApart)
{
    platform::Clock::useManual(0);
    platform::FramePacer pacer(60);
    // Each frame works 300 then waits for its slot, and the first frame is not held, so five
    // frames end at 300 + 4 * interval.
    for (int frame = 0; frame < 5; ++frame) {
        platform::Clock::sleepMicroseconds(300);
        pacer.framePresented(platform::Clock::microseconds(), false);
    }
    EXPECT_EQ(platform::Clock::microseconds(), 300 + 4 * interval);
    platform::Clock::useSystem();
}

}
