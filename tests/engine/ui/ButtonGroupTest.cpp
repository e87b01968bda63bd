/*
 * Tests ButtonGroup on the ControlTest fixture. SetUp makes a group over the engine and adds three
 * buttons, and the MouseRouter hands each press and release to the group. The tests check the
 * vertical layout, that added buttons get the engine's hover updates, that one press reaches every
 * button, the hide and show calls, and that resetting the group clears the scene. The buttons
 * vector keeps raw pointers for the checks only.
 */
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonGroup.h"

#include "engine/ui/ControlTesting.h"

#include <memory>

namespace {

// A group of three buttons 40, 50 and 60 pixels high (each 10 wide), handed
// the mouse buttons as the main menu hands them to its group.
class ButtonGroupTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        group = std::make_unique<ButtonGroup>(&engine);
        for (const char* key : {"tall40", "tall50", "tall60"}) {
            // The buttons are made with new and handed to the group, and the test never deletes
            // them. As the last test shows, they are gone once the group is reset, so buttons must
            // not be used after that.
            buttons.push_back(new Button(&engine, key, nullptr));
            group->add(buttons.back());
        }
    }

    std::unique_ptr<ButtonGroup> group;
    std::vector<Button*> buttons;
    // These lambdas report every press and release as taken, whatever the group does with it.
    MouseRouter router{harness,
        [this](int x, int y) {
            group->onMouseDown(static_cast<float>(x), static_cast<float>(y));
            return true;
        },
        [this](int x, int y) {
            group->onMouseUp(static_cast<float>(x), static_cast<float>(y));
            return true;
        }};
};

TEST_F(ButtonGroupTest, StacksItsButtonsOnePixelApart)
{
    // Each button goes one pixel below the last: 100, then 100 + 40 + 1 = 141, then 141 + 50 + 1 =
    // 192, all at x 20.
    group->stackVertically(20, 100);
    EXPECT_FLOAT_EQ(buttons[0]->getY(), 100);
    EXPECT_FLOAT_EQ(buttons[1]->getY(), 141);
    EXPECT_FLOAT_EQ(buttons[2]->getY(), 192);
    for (Button* button : buttons)
        EXPECT_FLOAT_EQ(button->getX(), 20);
}

TEST_F(ButtonGroupTest, ItsButtonsAreRegisteredForHover)
{
    group->stackVertically(20, 100);
    // At y 150 only the second button (141 to 191) is under the mouse, so it shows hover (frame 1)
    // and the first stays normal (frame 0).
    moveTo(25, 150);
    EXPECT_EQ(frameOf("tall40"), 0);
    EXPECT_EQ(frameOf("tall50"), 1);
}

TEST_F(ButtonGroupTest, EveryButtonSeesEachPress)
{
    // All three on one spot.
    for (Button* button : buttons)
        button->setPosition(20, 20);
    // With all three under the mouse, every button must be pressed after one press and released
    // after one release, not just the first one hit.
    moveTo(25, 25);
    press();
    for (Button* button : buttons)
        EXPECT_TRUE(button->isPressed());
    release();
    for (Button* button : buttons)
        EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonGroupTest, HidingAllDisablesEveryButtonAndHidesThoseWhoseVisibilityFollows)
{
    buttons[0]->setVisibilityFollowsEnabling(true);
    // hideAll disables all three buttons but hides only the one whose visibility follows enabling.
    // showAll makes all of them visible and enabled.
    group->hideAll();
    EXPECT_FALSE(buttons[0]->isVisible());
    EXPECT_TRUE(buttons[1]->isVisible());
    for (Button* button : buttons)
        EXPECT_FALSE(button->isEnabled());
    group->showAll();
    for (Button* button : buttons) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
    }
}

TEST_F(ButtonGroupTest, ShowsHidesAndLayersEveryButton)
{
    group->setZ(12);
    // hideButtons hides only the pictures and leaves the buttons enabled; setZ has put every
    // button on layer 12.
    group->hideButtons();
    for (Button* button : buttons) {
        EXPECT_FALSE(button->isVisible());
        EXPECT_TRUE(button->isEnabled()) << "only the pictures";
        EXPECT_EQ(button->getZ(), 12);
    }
    group->showButtons();
    for (Button* button : buttons)
        EXPECT_TRUE(button->isVisible());
}

TEST_F(ButtonGroupTest, TheEngineDeletesTheButtonsWhenTheGroupGoes)
{
    // After the reset the scene is empty, and the mouse move runs the engine's hover pass with the
    // buttons gone.
    group.reset();
    EXPECT_TRUE(harness.scene().entries().empty());
    moveTo(5, 5);
}

}
