/*
 * Tests the inventory screen's computer gadget on an inventory scene. It covers the listing of
 * owned albums beside a fixed genre menu, where each part stands and at which depth, and how
 * scaling the whole gadget carries over to the texts and the power button. It also covers the
 * button's request to the host, hiding and showing, and that destroying the gadget removes
 * everything it drew. The two texts are found by walking the engine's draw order and told apart by
 * whether their text equals the menu's.
 */
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/collection/Computer.h"
#include "game/collection/InventoryTesting.h"
#include "state/Inventory.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The menu exactly as the gadget draws it; textOf tells the menu from the list only by equality
// with this string.
const char* const menuText = "Show:\n|---------\n| [ALL]\n|---------\n| Rock\n|---------\n| Jazz\n|---------\n"
                             "| Disco\n|---------\n| Hip hop\n|---------\n| Reggae\n|---------\n| Country\n"
                             "|---------\n| Folk\n|---------";

class ComputerTest : public ::testing::Test {
protected:
    std::unique_ptr<Computer> open()
    {
        // Built on the scene's engine, inventory and recording host, so it lists whatever was
        // owned before the call.
        return std::make_unique<Computer>(&scene.engine(), scene.inventory(), scene.host);
    }

    // The gadget's two texts: the list, then the menu.
    std::vector<const TextSprite*> texts()
    {
        std::vector<const TextSprite*> found;
        for (const Renderable* drawable : scene.engine().drawOrder()) {
            if (const auto* text = dynamic_cast<const TextSprite*>(drawable))
                found.push_back(text);
        }
        return found;
    }

    const TextSprite& listText() { return textOf(false); }
    const TextSprite& menu() { return textOf(true); }

    // The first sprite of that name in draw order; at() throws if none is registered.
    const Sprite& powerButton() { return *spritesNamed(scene.engine(), "button_computerPower").at(0); }

    InventoryScene scene;

private:
    // Returns the first text in draw order whose match with menuText equals isMenu, and throws if
    // there is none, as before a computer is open.
    const TextSprite& textOf(bool isMenu)
    {
        for (const TextSprite* text : texts()) {
            if ((text->getText() == menuText) == isMenu)
                return *text;
        }
        throw std::runtime_error("no such text");
    }
};

// One listing case: a name for the test's title, the albums to own as key and count, and the list
// text expected.
struct CollectionCase {
    std::string name;
    std::vector<std::pair<std::string, int>> albums;
    std::string list;
};

// gtest prints a parameter through PrintTo, so a failure shows only the case's name.
void PrintTo(const CollectionCase& c, std::ostream* out) { *out << c.name; }

class ComputerListTest : public ComputerTest, public ::testing::WithParamInterface<CollectionCase> {};

TEST_P(ComputerListTest, ListsEveryAlbumWithItsCountBesideTheMenu)
{
    // Each key is split into its genre and cover name, and that album is owned count times.
    for (const auto& [key, count] : GetParam().albums)
        scene.ownAlbum(genreFromKey(key), coverNameFromKey(key), count);
    // Two rare records are also owned, but the expected lists leave them out, so the listing shows
    // only genre albums.
    scene.ownRareRecords(2);
    const std::unique_ptr<Computer> computer = open();
    EXPECT_EQ(listText().getText(), GetParam().list);
    EXPECT_EQ(menu().getText(), menuText);
    EXPECT_TRUE(listText().isVisible() && menu().isVisible());
}

// The expected order is classical, jazz, rock, following the keys and not the order of owning;
// each line ends with its count in parentheses and a newline.
INSTANTIATE_TEST_SUITE_P(Collections, ComputerListTest,
    ::testing::Values(CollectionCase{"Empty", {}, ""},
        CollectionCase{"AlbumsOfSeveralGenresInKeyOrder",
            {{"rock: Burnt Crowbars - Backstage Heartache - B0ZPJ1YLTA", 3},
                {"jazz: Ignatius Holloway - Blue Owl - B001", 1},
                {"classical: Aurelio - Nocturnes - B002", 12}},
            "Aurelio - Nocturnes - B002 (12)\nIgnatius Holloway - Blue Owl - B001 (1)\n"
            "Burnt Crowbars - Backstage Heartache - B0ZPJ1YLTA (3)\n"}),
    CaseName());

TEST_F(ComputerTest, PartsStandOnTheComputersScreen)
{
    const std::unique_ptr<Computer> computer = open();
    const float x = propertyFloat("miniComputer_x");
    const float y = propertyFloat("miniComputer_y");
    const float scale = propertyFloat("miniComputer_scale");
    EXPECT_FLOAT_EQ(computer->getX(), x);
    EXPECT_FLOAT_EQ(computer->getY(), y);
    EXPECT_FLOAT_EQ(listText().getX(), x + propertyFloat("computerText_offset_x"));
    EXPECT_FLOAT_EQ(listText().getY(), y + propertyFloat("computerText_offset_y"));
    EXPECT_FLOAT_EQ(menu().getX(), x + propertyFloat("computerMenu_offset_x2"));
    EXPECT_FLOAT_EQ(menu().getY(), y + propertyFloat("computerText_offset_y"));
    EXPECT_FLOAT_EQ(powerButton().getX(), x + propertyFloat("button_computerPower_offset_x"));
    EXPECT_FLOAT_EQ(powerButton().getY(), y + propertyFloat("button_computerPower_offset_y"));
    EXPECT_FLOAT_EQ(computer->getScaleX(), scale);
    EXPECT_FLOAT_EQ(powerButton().getScaleY(), scale);

    // The button and the list text stand one above the gadget's depth.
    const int z = ResourceManager::instance().getPropertyInt("z_computer");
    EXPECT_EQ(computer->getZ(), z);
    EXPECT_EQ(powerButton().getZ(), z + 1);
    EXPECT_EQ(listText().getZ(), z + 1);
    EXPECT_EQ(listText().getColour(),
        static_cast<std::uint32_t>(ResourceManager::instance().getPropertyInt("computerText_color")));
    // Setting depth 10 leaves both texts at 1010, not at the gadget's depth plus one as when it
    // opened.
    computer->setZ(10);
    EXPECT_EQ(listText().getZ(), 1010);
    EXPECT_EQ(menu().getZ(), 1010);
}

TEST_F(ComputerTest, ScaledAsOnePieceTheTextFollowsTheWidthOnly)
{
    const std::unique_ptr<Computer> computer = open();
    // Grows to half the width and a quarter of the height at rate 0.05, and 500 ms of effect time
    // must be enough to finish.
    computer->whole().growTo(0.5f, 0.25f, 0.05f, nullptr);
    scene.pieces().run(500);
    EXPECT_FLOAT_EQ(computer->whole().getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(computer->whole().getScaleY(), 0.25f);
    EXPECT_FLOAT_EQ(powerButton().getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(powerButton().getScaleY(), 0.25f);
    // The texts take the width's factor both ways (0.5 by 0.5) while the button squashes to 0.25
    // high.
    for (const TextSprite* text : {&listText(), &menu()}) {
        EXPECT_FLOAT_EQ(text->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(text->getScaleY(), 0.5f) << "uniformly, by the width's factor";
    }
    // Moving after the growth places the button at half its offset: an offset of 40 would land at
    // 140.
    computer->setPosition(100, 100);
    EXPECT_FLOAT_EQ(powerButton().getX(), 100 + propertyFloat("button_computerPower_offset_x") * 0.5f)
        << "laid out by the power button's scale";
}

TEST_F(ComputerTest, ThePowerButtonAsksTheApplicationToCloseIt)
{
    const std::unique_ptr<Computer> computer = open();
    const Sprite& power = powerButton();
    // Clicks at the button's centre; 1000 pixels lower is off the button, so the press is not
    // taken.
    const int x = static_cast<int>(power.getX() + power.getWidth() / 2);
    const int y = static_cast<int>(power.getY() + static_cast<float>(power.getHeight()) / 2);
    EXPECT_FALSE(computer->onMouseDown(x, y + 1000));
    EXPECT_TRUE(computer->onMouseDown(x, y));
    EXPECT_TRUE(computer->onMouseUp(x, y));
    // A press followed by a release makes exactly one call on the host.
    EXPECT_EQ(scene.host.calls, std::vector<std::string>{"closeInventoryComputer"});

    // The button is pressed while shown and hidden before release, so the host still has only the
    // first call.
    computer->onMouseDown(x, y);
    computer->hide();
    EXPECT_FALSE(computer->onMouseUp(x, y)) << "a hidden button does not click";
    EXPECT_EQ(scene.host.calls.size(), 1u);
}

TEST_F(ComputerTest, HiddenNoneOfItsPartsIsDrawnAndShownTheyComeBack)
{
    const std::unique_ptr<Computer> computer = open();
    computer->hide();
    EXPECT_FALSE(computer->isVisible());
    EXPECT_FALSE(powerButton().isVisible());
    EXPECT_FALSE(listText().isVisible()) << "the listing goes with the gadget";
    EXPECT_FALSE(menu().isVisible());

    computer->show();
    EXPECT_TRUE(powerButton().isVisible());
    EXPECT_TRUE(listText().isVisible() && menu().isVisible());
}

TEST_F(ComputerTest, ClosedItLeavesNothingBehind)
{
    // The scene's lines before opening must match exactly after a growth is started and the gadget
    // destroyed.
    const std::vector<std::string> before = scene.harness().scene().lines(true);
    std::unique_ptr<Computer> computer = open();
    computer->whole().growTo(2, 2, 0.01f, nullptr);
    computer.reset();
    EXPECT_EQ(scene.harness().scene().lines(true), before);
    // Time still passes after the reset, with the growth that was started on the gadget still
    // pending.
    scene.pieces().run(100);
}

}
