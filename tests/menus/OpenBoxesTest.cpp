/*
 * Checks that a box opened over the menus takes the mouse from the controls it covers. The fixture
 * builds on MenuTest: it starts the game with three profiles or none, opens a box, and then
 * double-clicks where one of the box's buttons overlaps a control beneath it. The overlap is found
 * by comparing sprite areas and Z order. Hover cases move the mouse onto a covered control and
 * read its frame, first with the box open and then after it is closed. Each table entry holds an
 * opening step, the two sprite names and a closing or checking step, run by one parameterized
 * test.
 */
#include "menus/MenuTesting.h"
#include "menus/ScreenInGameMenu.h"
#include "menus/ScreenProfiles.h"
#include "menus/ScreenStyles.h"
#include "support/CaseName.h"

#include <algorithm>
#include <functional>

// A box over the menus (the delete question, a message, the name entry, the
// style choice, the in-game menu's confirmation) takes the mouse from what
// lies under it: a double click on one of its buttons clicks that button
// once, and what the closing box uncovers gets nothing of it; nothing under
// an open box lights up under the mouse.

namespace {

// The place of a sprite on the screen.
struct Area {
    float left;
    float top;
    float right;
    float bottom;
};

// The right and bottom edges are the position plus the size, so the area covers the whole drawn
// sprite.
Area areaOf(const Sprite& sprite)
{
    return {sprite.getX(), sprite.getY(), sprite.getX() + sprite.getWidth(),
        sprite.getY() + static_cast<float>(sprite.getHeight())};
}

// At the main menu: Ann (current), Bob and Cy, or nobody yet.
class OpenBoxesTest : public MenuTest {
public:
    // Extra properties are added to the base ones and written before the profiles and the start,
    // so they are in force from the first frame.
    void startWithProfiles(const ApplicationHarness::Entries& properties = {})
    {
        ApplicationHarness::Entries all = {{"cheat_keys", "1"}, {"enable_logging", "1"}};
        all.insert(properties.begin(), properties.end());
        harness.writeProperties(all);
        writeProfiles({"Ann", "Bob", "Cy"}, "jazz");
        start();
    }

    // No profiles are written, so the game opens on the name entry, as the first-time screenshots
    // show.
    void startAsAFirstTimePlayer() { start(); }

    // The profile list must be open, because getProfiles() is used without a check. The result
    // gives the rows in list order.
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        Listbox& box = mainMenu().getProfiles()->getList();
        for (int i = 0; i < box.itemCount(); ++i)
            names.push_back(box.getItemText(i));
        return names;
    }

    // The sprite of that name below the topmost visible one of the other
    // name (the highest such, shown or not).
    const Sprite& beneath(const std::string& name, const Sprite& above)
    {
        const Sprite* found = nullptr;
        for (const auto& drawable : harness.engine().getSprites()) {
            const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
            // Only sprites strictly below the box's button count, and hidden ones are included,
            // because the control under a box may not be shown while the box is open.
            if (sprite && sprite != &above && sprite->getName() == name && sprite->getZ() < above.getZ()
                && (!found || sprite->getZ() > found->getZ()))
                found = sprite;
        }
        if (!found)
            throw std::runtime_error("nothing named " + name + " beneath");
        return *found;
    }

    // A double click where the box's button and the one under it overlap.
    void doubleClickOnBoth(const std::string& boxButton, const std::string& buttonBeneath)
    {
        const Sprite& top = topmost(boxButton);
        const Area a = areaOf(top);
        const Area b = areaOf(beneath(buttonBeneath, top));
        // The overlap is the intersection of the two areas. For example, x from 100 to 180 against
        // x from 150 to 300 gives 150 to 180, and the click lands at 165.
        const Area both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
        // At least 2 pixels of overlap is required in each direction, so that the middle point
        // surely lies inside both sprites. Otherwise the case stops with a message naming both
        // buttons.
        ASSERT_LT(both.left + 2, both.right) << boxButton << " lies over " << buttonBeneath;
        ASSERT_LT(both.top + 2, both.bottom) << boxButton << " lies over " << buttonBeneath;
        harness.doubleClick(
            static_cast<int>((both.left + both.right) / 2), static_cast<int>((both.top + both.bottom) / 2));
        // The harness then advances by 100 so that the box's closing and anything the second click
        // might have started take effect before the checks.
        harness.advance(100);
    }

    // The look of the topmost sprite of that name: 0 normal, 1 lit.
    int lookOf(const std::string& name, bool visibleOnly = true) { return topmost(name, visibleOnly).getFrame(); }

    ScreenInGameMenu* inGameMenu() { return deck().find<ScreenInGameMenu>(); }

    // Pausing opens the in-game menu, the advance lets it appear, and its Main menu button then
    // opens the confirmation.
    void openTheInGameConfirmation()
    {
        harness.application().getGameFlow().pauseGame();
        harness.advance(100);
        clickOn("button_mainMenu");
    }
};

// The in-game menu's confirmation with its buttons over the menu's own
// "Main menu" button, which opens it.
const ApplicationHarness::Entries confirmationOverTheMenu = {{"mainMenuConfirmButtons_offset_y", "308"}};

// One double-click case: its name, its extra properties, how to open the box, the box's button,
// the control under it, and the checks that follow.
struct DoubleClickCase {
    std::string name;
    ApplicationHarness::Entries properties;
    std::function<void(OpenBoxesTest&)> open;
    std::string boxButton;
    std::string buttonBeneath;
    std::function<void(OpenBoxesTest&)> expect;
};
// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const DoubleClickCase& box, std::ostream* out) { *out << box.name; }

class DoubleClickOnABoxTest : public OpenBoxesTest, public ::testing::WithParamInterface<DoubleClickCase> {};

// Each case starts with Ann, Bob and Cy and its properties, opens its box, double-clicks the
// overlap, and then runs its own checks.
TEST_P(DoubleClickOnABoxTest, ClicksItsButtonOnceAndNothingItUncovers)
{
    const DoubleClickCase& box = GetParam();
    startWithProfiles(box.properties);
    box.open(*this);
    doubleClickOnBoth(box.boxButton, box.buttonBeneath);
    box.expect(*this);
}

// The CaseName() argument passes the cases' names to the test suite.
INSTANTIATE_TEST_SUITE_P(Boxes, DoubleClickOnABoxTest,
    ::testing::Values(
        DoubleClickCase{"QuestionsYesOverTheListsOk", {},
            [](OpenBoxesTest& test) {
                test.clickOn("button_changeProfile");
                // Bob is selected first so that the question is about deleting him and not the
                // current player.
                test.clickOnItem("Bob");
                test.clickOn("button_profiles_delete");
            },
            "button_yesNoBox_yes", "button_profiles_ok",
            [](OpenBoxesTest& test) {
                ASSERT_NE(test.mainMenu().getProfiles(), nullptr) << "the list stays open";
                EXPECT_EQ(test.listed(), (std::vector<std::string>{"Ann", "Cy"}));
                EXPECT_EQ(test.harness.application().getCurrentProfileName(), "Ann");
                EXPECT_EQ(test.savedProfiles().currentName(), "Ann");
            }},
        DoubleClickCase{"QuestionsNoOverTheListsCancel", {},
            [](OpenBoxesTest& test) {
                test.clickOn("button_changeProfile");
                test.clickOnItem("Bob");
                test.clickOn("button_profiles_delete");
            },
            "button_yesNoBox_no", "button_profiles_cancel",
            [](OpenBoxesTest& test) {
                ASSERT_NE(test.mainMenu().getProfiles(), nullptr) << "the list stays open";
                EXPECT_EQ(test.mainMenu().getOpenDialog(), nullptr);
                EXPECT_EQ(test.listed(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
            }},
        DoubleClickCase{"MessagesOkOverTheNameEntrysOk", {},
            [](OpenBoxesTest& test) {
                test.clickOn("button_changeProfile");
                test.clickOn("button_profiles_new");
                // Return on the empty name entry shows the message that asks for a name.
                test.key("Return");
                ASSERT_TRUE(test.shows("Please enter a name."));
            },
            "button_messageBox_ok", "button_profiles_ok",
            [](OpenBoxesTest& test) {
                EXPECT_EQ(test.mainMenu().getOpenDialog(), nullptr) << "the message closed and is not asked again";
                // The name entry must still be open, which shows that the list's OK under the
                // message was not pressed.
                EXPECT_NE(test.mainMenu().getNewProfile(), nullptr);
            }},
        DoubleClickCase{"NameEntrysCancelOverTheListsCancel", {},
            [](OpenBoxesTest& test) {
                test.clickOn("button_changeProfile");
                test.clickOn("button_profiles_new");
            },
            "button_profiles_cancel", "button_profiles_cancel",
            [](OpenBoxesTest& test) {
                // Only the name entry closes. The second click does not reach the list's own
                // Cancel.
                EXPECT_EQ(test.mainMenu().getNewProfile(), nullptr);
                EXPECT_NE(test.mainMenu().getProfiles(), nullptr) << "the list stays open";
            }},
        DoubleClickCase{"StyleChoicesOkOverTheListsOk", {},
            [](OpenBoxesTest& test) {
                test.clickOn("button_changeProfile");
                test.clickOn("button_profiles_new");
                test.type("Dee");
                // Entering a new name opens the style choice, whose OK lies on the list's OK.
                test.key("Return");
                ASSERT_NE(test.mainMenu().getStyles(), nullptr);
            },
            "button_profiles_ok", "button_profiles_ok",
            [](OpenBoxesTest& test) {
                EXPECT_EQ(test.mainMenu().getStyles(), nullptr);
                // Dee becomes the current player, and the list's OK underneath is not pressed, so
                // the list remains open.
                EXPECT_EQ(test.harness.application().getCurrentProfileName(), "Dee");
                EXPECT_NE(test.mainMenu().getProfiles(), nullptr) << "the list stays open";
            }},
        DoubleClickCase{"InGameConfirmationsCancelOverTheMenusMainMenu", confirmationOverTheMenu,
            [](OpenBoxesTest& test) { test.openTheInGameConfirmation(); },
            "button_cancel_short", "button_mainMenu",
            [](OpenBoxesTest& test) {
                ASSERT_NE(test.inGameMenu(), nullptr);
                // The in-game menu is still the current screen, and the second click did not press
                // its Main menu button and reopen the confirmation.
                EXPECT_EQ(test.current(), test.inGameMenu());
                EXPECT_EQ(test.inGameMenu()->getOpenDialog(), nullptr) << "not asked again";
            }}),
    CaseName());

// Without a box opening or closing, both clicks of a double click count.
TEST_F(OpenBoxesTest, ADoubleClickOnTheListsArrowMovesTwoRows)
{
    // With no box involved, both clicks reach the down arrow. Starting from Ann, two steps down
    // give Bob and then Cy.
    startWithProfiles();
    clickOn("button_changeProfile");
    const Sprite& down = topmost("button_listbox_down");
    harness.doubleClick(static_cast<int>(down.getX() + down.getWidth() / 2),
        static_cast<int>(down.getY() + static_cast<float>(down.getHeight()) / 2));
    EXPECT_EQ(mainMenu().getProfiles()->selectedName(), "Cy");
}

// One hover case: its name, how to open the box, the covered control by its sprite name, and how
// to close the box.
struct HoverCase {
    std::string name;
    // Starts the game and opens the box.
    std::function<void(OpenBoxesTest&)> open;
    // The control under the box, by its picture.
    std::string beneath;
    std::function<void(OpenBoxesTest&)> close;
};
void PrintTo(const HoverCase& box, std::ostream* out) { *out << box.name; }

class HoverUnderABoxTest : public OpenBoxesTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverUnderABoxTest, NothingUnderAnOpenBoxLightsUp)
{
    GetParam().open(*this);
    // The mouse aims at the middle of the covered control, which is found while the box is open.
    const Area under = areaOf(topmost(GetParam().beneath));
    const int x = static_cast<int>((under.left + under.right) / 2);
    const int y = static_cast<int>((under.top + under.bottom) / 2);
    harness.moveMouse(x, y);
    harness.advance(100);
    EXPECT_EQ(lookOf(GetParam().beneath), 0) << "dark while the box is open";

    GetParam().close(*this);
    // The mouse is moved to the same point again, so that the game gets a move after the box has
    // gone and can light the control.
    harness.moveMouse(x, y);
    harness.advance(100);
    EXPECT_EQ(lookOf(GetParam().beneath), 1) << "lit once it is closed";
}

INSTANTIATE_TEST_SUITE_P(Boxes, HoverUnderABoxTest,
    ::testing::Values(
        HoverCase{"TheMenuUnderTheStyleChoice",
            [](OpenBoxesTest& test) {
                // The first-time player types a name and presses Return, which opens the style
                // choice over the main menu. Return then closes it.
                test.startAsAFirstTimePlayer();
                test.type("Dee");
                test.key("Return");
                ASSERT_NE(test.mainMenu().getStyles(), nullptr);
            },
            "button_mainMenu_play", [](OpenBoxesTest& test) { test.key("Return"); }},
        HoverCase{"TheChangeProfileButtonBesideTheList",
            [](OpenBoxesTest& test) {
                test.startWithProfiles();
                test.clickOn("button_changeProfile");
            },
            "button_changeProfile",
            [](OpenBoxesTest& test) { test.clickOn("button_profiles_cancel"); }},
        HoverCase{"TheListsArrowUnderTheQuestion",
            [](OpenBoxesTest& test) {
                test.startWithProfiles();
                test.clickOn("button_changeProfile");
                // Delete opens the question with no row clicked first, and Escape dismisses it.
                test.clickOn("button_profiles_delete");
            },
            "button_listbox_down", [](OpenBoxesTest& test) { test.key("Escape"); }},
        HoverCase{"TheNameEntrysCancelUnderAMessage",
            [](OpenBoxesTest& test) {
                test.startWithProfiles();
                test.clickOn("button_changeProfile");
                test.clickOn("button_profiles_new");
                // Return on the empty name brings up the message, and a second Return closes it.
                test.key("Return");
            },
            "button_profiles_cancel", [](OpenBoxesTest& test) { test.key("Return"); }},
        HoverCase{"TheInGameMenuUnderItsConfirmation",
            [](OpenBoxesTest& test) {
                test.startWithProfiles();
                test.openTheInGameConfirmation();
            },
            "button_options",
            [](OpenBoxesTest& test) { test.key("Escape"); }}),
    CaseName());

}
