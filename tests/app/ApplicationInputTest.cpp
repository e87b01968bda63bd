#include "app/Application.h"
#include "shell/Screen.h"
#include "shell/ScreenDeck.h"
#include "support/ApplicationHarness.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The current screen, noting the mouse buttons the idle passes hand it.
class ButtonNotes : public Screen {
public:
    ButtonNotes(ScreenHost* application, Engine* engine, PlayerState* player)
        : Screen(application, engine, player)
    {
    }

    bool onMouseDown() override
    {
        notes.push_back("left down");
        return true;
    }
    void onMouseUp() override { notes.push_back("left up"); }
    void onRightButtonDown() override { notes.push_back("right down"); }
    void onRightButtonUp() override { notes.push_back("right up"); }

    std::vector<std::string> notes;
};

struct InputCase {
    std::string name;
    // What the player does before each pass, all at once as a tap or
    // `xdotool click` arrives: "L+" presses the left button, "L-" releases
    // it, "R+" and "R-" the right one.
    std::vector<std::string> beforeEachPass;
    std::vector<std::string> notes;
};
void PrintTo(const InputCase& input, std::ostream* out) { *out << input.name; }

class ApplicationInputTest : public ::testing::TestWithParam<InputCase> {
protected:
    void SetUp() override
    {
        harness.start();
        harness.advance(100);
        screen = &harness.application().getScreenDeck().switchTo<ButtonNotes>();
    }

    void queue(const std::string& actions)
    {
        std::istringstream words(actions);
        std::string action;
        while (words >> action) {
            const int button = action[0] == 'L' ? 0 : 1;
            if (action[1] == '+')
                harness.pressMouse(button);
            else
                harness.releaseMouse(button);
        }
    }

    ApplicationHarness harness;
    ButtonNotes* screen = nullptr;
};

// Each button's changes come one per pass, in order, none lost.
TEST_P(ApplicationInputTest, EveryQueuedChangeArrivesOnePerPass)
{
    constexpr int passes = 8;
    const std::vector<std::string>& script = GetParam().beforeEachPass;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass < static_cast<int>(script.size()))
            queue(script[pass]);
        harness.turn();
    }
    EXPECT_EQ(screen->notes, GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ApplicationInputTest,
    ::testing::Values(InputCase{"OneRightClick", {"R+ R-"}, {"right down", "right up"}},
        InputCase{"TwoLeftClicks", {"L+ L- L+ L-"}, {"left down", "left up", "left down", "left up"}},
        InputCase{"LeftAndRightClicks", {"L+ L- R+ R-"}, {"left down", "right down", "left up", "right up"}},
        InputCase{"ClicksInConsecutivePasses", {"L+ L-", "L+ L-", "R+ R-"},
            {"left down", "left up", "left down", "right down", "left up", "right up"}},
        InputCase{"AHeldButton", {"L+", "", "", "L-"}, {"left down", "left up"}}),
    CaseName());

}
