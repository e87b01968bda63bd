/*
 * Drives a CheckBox on the real engine through mouse moves, presses and releases, each delivered
 * by one harness pass, and checks its checked state, its button sprite's frame and where its label
 * sprite lands. The MouseRouter member hands the buttons to the box and records both answers;
 * declared after the box, it is destroyed and unregistered first.
 */
#include "engine/Sprite.h"
#include "engine/ui/CheckBox.h"

#include "engine/ui/ControlTesting.h"

#include <memory>

namespace {

enum Look { normal = 0, hover = 1, pressed = 2 };

// A check box of 10 by 10 pixels at (50, 50) labelled with the picture of
// the asset label_sound, registered and handed the mouse buttons.
class CheckBoxTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        box = std::make_unique<CheckBox>(&engine, "button", "label_sound", [this] { ++fired; });
        box->setPosition(50, 50);
        engine.addControl(box.get());
    }

    // (55, 55) is inside the 10 by 10 box at (50, 50).
    void click()
    {
        moveTo(55, 55);
        press();
        release();
    }

    const std::string labelName = "data/images/sound_label.png";
    int fired = 0;
    std::unique_ptr<CheckBox> box;
    MouseRouter router{harness, [this](int x, int y) { return box->onMouseDown(x, y); },
        [this](int x, int y) { return box->onMouseUp(x, y); }};
};

TEST_F(CheckBoxTest, StartsUncheckedAndEachClickToggles)
{
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(frameOf("button"), normal);
    click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(frameOf("button"), pressed);
    moveTo(200, 200);
    EXPECT_EQ(frameOf("button"), pressed) << "the checked look stays";
    click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(frameOf("button"), normal);
    EXPECT_EQ(fired, 0) << "a check box fires nothing";
}

TEST_F(CheckBoxTest, NeverTakesTheHoverLook)
{
    moveTo(55, 55);
    EXPECT_EQ(frameOf("button"), normal);
}

TEST_F(CheckBoxTest, ADisabledBoxTakesThePressButDoesNotToggle)
{
    box->disable();
    click();
    // Both handlers still answer true while disabled; only the toggle and the checked look are
    // withheld.
    EXPECT_TRUE(router.taken);
    EXPECT_TRUE(router.released);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(frameOf("button"), normal);
}

TEST_F(CheckBoxTest, ReleasingOutsideDoesNotToggle)
{
    moveTo(55, 55);
    press();
    moveTo(200, 200);
    release();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(CheckBoxTest, ItsLabelFollowsAtTheOffsetsAndTheSameZ)
{
    const Scene before = harness.scene();
    const SceneEntry* label = before.find(labelName);
    ASSERT_NE(label, nullptr) << "named after its image file";
    // 65 is 50 plus checkboxLabelOffset_x 15; 52.5 is 50 plus checkboxLabelOffset_y 2.5.
    EXPECT_FLOAT_EQ(label->x, 65);
    EXPECT_FLOAT_EQ(label->y, 52.5f);
    box->setZ(7);
    box->setLabelOffsetY(-4);
    box->setPosition(10, 20);
    const Scene after = harness.scene();
    label = after.find(labelName);
    EXPECT_EQ(label->z, 7);
    // Now 10 + 15 = 25 and 20 - 4 = 16: the Y offset set here replaces the 2.5 from the
    // properties.
    EXPECT_FLOAT_EQ(label->x, 25);
    EXPECT_FLOAT_EQ(label->y, 16);
}

TEST_F(CheckBoxTest, TheLabelGoesWithTheBox)
{
    box.reset();
    // Resetting the box removes both its sprites from the scene.
    EXPECT_EQ(harness.scene().find(labelName), nullptr);
    EXPECT_EQ(harness.scene().find("button"), nullptr);
}

}
