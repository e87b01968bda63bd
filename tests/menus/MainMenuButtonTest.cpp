/*
 * Tests the main-menu button, which pairs a lamp sprite with a caption sprite: where the two parts
 * stand, which points click, how both parts change look together, and how a ButtonGroup stacks
 * such buttons. SetUp writes the two images and an asset list, then drops the ResourceManager
 * instance so the new list is used, and only then builds the button at (50, 50) and adds it to the
 * engine. MouseRouter passes the harness's presses and releases to the button's own handlers.
 */
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/ButtonGroup.h"
#include "menus/MainMenuButton.h"

#include "engine/ui/ControlTesting.h"
#include "support/CaseName.h"

#include <memory>

namespace {

// These are the frame indices of the three looks laid side by side in each image.
enum Look { normal = 0, hover = 1, pressed = 2 };

// A lamp (three 20 by 20 looks) and a caption (three 100 by 30 looks) at
// (50, 50), handed the mouse buttons like the main menu's group.
class MainMenuButtonTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The 60-pixel-wide lamp image holds three 20-wide looks, and the 300-wide caption image
        // below holds three 100-wide looks.
        writeImage(harness.workspace(), "data/images/lamp.tga", 60, 20, 0xFFFF0000);
        writeImage(harness.workspace(), "data/images/caption.tga", 300, 30, 0xFF00FF00);
        harness.workspace().writeAssets({{"button_mainMenu_LED", "data/images/lamp.tga"},
            {"caption", "data/images/caption.tga"}, {"button", "data/images/button.tga"}});
        // The asset list read anew, with the lamp and the caption.
        ResourceManager::destroyInstance();
        // The callback only counts clicks, which the tests compare.
        entry = std::make_unique<MainMenuButton>(&engine, "caption", [this] { ++clicks; });
        entry->setPosition(50, 50);
        engine.addControl(entry.get());
    }

    int lookOf(const std::string& name) { return frameOf(name); }

    int clicks = 0;
    std::unique_ptr<MainMenuButton> entry;
    MouseRouter router{harness, [this](int x, int y) { return entry->onMouseDown(x, y); },
        [this](int x, int y) { return entry->onMouseUp(x, y); }};
};

TEST_F(MainMenuButtonTest, TheCaptionStandsRightOfTheLampAndGivesTheSize)
{
    EXPECT_EQ(harness.scene().find("button_mainMenu_LED")->x, 50);
    // 70 is the button's x of 50 plus the lamp's 20-pixel width, and the caption's 30 pixels give
    // the button its height.
    EXPECT_EQ(harness.scene().find("caption")->x, 70);
    EXPECT_EQ(harness.scene().find("caption")->y, 50);
    EXPECT_EQ(entry->getSprite()->getHeight(), 30);
    entry->setZ(7);
    EXPECT_EQ(harness.scene().find("button_mainMenu_LED")->z, 7);
    EXPECT_EQ(harness.scene().find("caption")->z, 7);
}

struct ClickCase {
    std::string name;
    int x;
    int y;
    int clicks;
};
// gtest prints a case by its name.
void PrintTo(const ClickCase& click, std::ostream* out) { *out << click.name; }

class MainMenuButtonClickTest : public MainMenuButtonTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MainMenuButtonClickTest, EitherPartClicksOnce)
{
    moveTo(GetParam().x, GetParam().y);
    press();
    release();
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Points, MainMenuButtonClickTest,
    ::testing::Values(ClickCase{"Lamp", 55, 55, 1}, ClickCase{"Caption", 110, 70, 1},
        ClickCase{"BelowTheLamp", 55, 75, 0}, ClickCase{"Beside", 200, 55, 0}),
    CaseName());

TEST_F(MainMenuButtonTest, BothPartsLookAsOne)
{
    moveTo(110, 70);
    EXPECT_EQ(lookOf("button_mainMenu_LED"), hover);
    EXPECT_EQ(lookOf("caption"), hover);
    press();
    EXPECT_EQ(lookOf("button_mainMenu_LED"), pressed);
    EXPECT_EQ(lookOf("caption"), pressed);
    // Releasing away from the button brings both parts back to normal.
    moveTo(250, 250);
    release();
    EXPECT_EQ(lookOf("button_mainMenu_LED"), normal);
    EXPECT_EQ(lookOf("caption"), normal);
    entry->hide();
    // Once hidden, the button draws nothing at all.
    EXPECT_TRUE(harness.scene().lines().empty());
}

// The lamp answers a press on the caption too; the caption's own press must
// not click when a later press elsewhere is released over it.
TEST_F(MainMenuButtonTest, AClickLeavesNoPressBehind)
{
    moveTo(110, 70);
    press();
    release();
    ASSERT_EQ(clicks, 1);
    moveTo(250, 250);
    // This press starts outside the button; releasing it over the caption must not count as a
    // click.
    press();
    moveTo(110, 70);
    release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MainMenuButtonTest, AGroupStacksEntriesByTheirCaptions)
{
    ButtonGroup group(&engine);
    auto* first = new MainMenuButton(&engine, "caption", nullptr);
    auto* second = new MainMenuButton(&engine, "caption", nullptr);
    group.add(first);
    group.add(second);
    group.stackVertically(10, 100);
    // The second entry's place follows from the 30-pixel caption height, not from the lamp's 20.
    EXPECT_EQ(second->getY(), 131);
}

}
