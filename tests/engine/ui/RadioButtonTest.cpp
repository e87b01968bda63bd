/*
 * Tests a RadioButton's look frames, its selection by click, and its caption. The fixture loads an
 * 8-pixel test font, builds the button captioned "Jazz" at (50, 50) and registers it with
 * engine.addControl. router hands the mouse buttons to it, and the ControlTest helpers move the
 * mouse, press and release, and read the sprite frame of "radioButton".
 */
#include "engine/BitmapFont.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/ui/RadioButton.h"

#include "engine/ui/ControlTesting.h"

#include <memory>

namespace {

// The frame indices that the tests expect for each look.
enum Look { normal = 0, hover = 1, pressed = 2 };

// A radio button (12 by 12 pixels) captioned "Jazz" at (50, 50), registered
// and handed the mouse buttons.
class RadioButtonTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        FontFixture(8).write(harness.workspace(), "data/fonts/test.png", "data/fonts/test.dat");
        BitmapFont* font = engine.addFont("data/fonts/test.png", "data/fonts/test.dat");
        ASSERT_NE(font, nullptr);
        radio = std::make_unique<RadioButton>(&engine, "Jazz", font);
        radio->setPosition(50, 50);
        engine.addControl(radio.get());
    }

    std::unique_ptr<RadioButton> radio;
    MouseRouter router{harness, [this](int x, int y) { return radio->onMouseDown(x, y); },
        [this](int x, int y) { return radio->onMouseUp(x, y); }};
};

TEST_F(RadioButtonTest, AClickSelectsItAndTheSelectedLookStays)
{
    moveTo(55, 55);
    EXPECT_EQ(frameOf("radioButton"), hover);
    press();
    release();
    EXPECT_TRUE(radio->isSelected());
    // Once the button is selected, moving the mouse away keeps the pressed frame rather than
    // dropping back to normal.
    moveTo(200, 200);
    EXPECT_EQ(frameOf("radioButton"), pressed);
}

TEST_F(RadioButtonTest, ReleasingOutsideDoesNotSelect)
{
    moveTo(55, 55);
    press();
    moveTo(200, 200);
    // A press inside that is released outside neither selects the button nor keeps the pressed
    // look.
    release();
    EXPECT_FALSE(radio->isSelected());
    EXPECT_EQ(frameOf("radioButton"), normal);
}

TEST_F(RadioButtonTest, ClearedByItsOwnerItLooksNormalAgain)
{
    radio->setSelected(true);
    // Here updateLook follows each setSelected call before the frame is read.
    radio->updateLook();
    EXPECT_EQ(frameOf("radioButton"), pressed);
    radio->setSelected(false);
    radio->updateLook();
    EXPECT_EQ(frameOf("radioButton"), normal);
}

TEST_F(RadioButtonTest, TheCaptionIsWhiteAndFollowsAtTheOffsetsAndTheSameZ)
{
    const Scene scene = harness.scene();
    const SceneEntry* caption = scene.find("Jazz");
    ASSERT_NE(caption, nullptr);
    // The caption stands 14 pixels right of the button's x of 50 and 1 pixel above its y.
    EXPECT_FLOAT_EQ(caption->x, 64);
    EXPECT_FLOAT_EQ(caption->y, 49);
    EXPECT_EQ(caption->colour, 0xFFFFFFFFu);
    EXPECT_EQ(radio->getCaption()->getWrapWidth(), 5000);
    // setZ moves the caption and the button sprite to the same layer.
    radio->setZ(9);
    EXPECT_EQ(harness.scene().find("Jazz")->z, 9);
    EXPECT_EQ(harness.scene().find("radioButton")->z, 9);
}

TEST_F(RadioButtonTest, TheCaptionGoesWithTheButton)
{
    // Destroying the button takes the caption off the scene too.
    radio.reset();
    EXPECT_EQ(harness.scene().find("Jazz"), nullptr);
}

}
