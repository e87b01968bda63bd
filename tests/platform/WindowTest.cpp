/*
 * Checks where a window lands on the 1024 x 768 headless desktop. It is tested once when the
 * window is made windowed, and once when a window made full screen is switched to windowed at the
 * case's size. Either way it must be centred, with a coordinate held at zero on any side where the
 * window is larger than the desktop. Injected events are discarded before and after each case.
 */
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The headless desktop is 1024 x 768.
struct PlacementCase {
    std::string name;
    int width;
    int height;
    int expectedX;
    int expectedY;
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {
protected:
    void SetUp() override { platform::EventInjector::discardAll(); }
    void TearDown() override { platform::EventInjector::discardAll(); }
};

TEST_P(WindowPlacementTest, AWindowedWindowIsCentredButNeverOffTheDesktopsLeftOrTop)
{
    const PlacementCase& c = GetParam();
    std::string error;
    auto window = platform::Window::create("Vintra", c.width, c.height, false, error);
    ASSERT_TRUE(window) << error;
    // Each coordinate is half the leftover space. 800 x 600 gives ((1024 - 800) / 2, (768 - 600) /
    // 2) = (112, 84), while 800 x 900 would give y = -66, which is held at 0.
    EXPECT_EQ(window->position(), std::make_pair(c.expectedX, c.expectedY)) << "made windowed";

    auto switched = platform::Window::create("Vintra", 16, 16, true, error);
    ASSERT_TRUE(switched) << error;
    switched->setFullScreen(false, c.width, c.height);
    EXPECT_EQ(switched->position(), std::make_pair(c.expectedX, c.expectedY)) << "switched to windowed";
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPlacementTest,
    ::testing::Values(PlacementCase{"SmallerThanTheDesktop", 800, 600, 112, 84},
        PlacementCase{"TheDesktopsSize", 1024, 768, 0, 0},
        PlacementCase{"TallerThanTheDesktop", 800, 900, 112, 0},
        PlacementCase{"WiderThanTheDesktop", 1280, 700, 0, 34},
        PlacementCase{"LargerBothWays", 1280, 1024, 0, 0}),
    CaseName());

}
