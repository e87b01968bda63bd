/*
 * Tests a list box through the scene the dialog harness records, finding its parts by name: each
 * item's text, "listboxHighlight", "button_listbox_up" and "button_listbox_down". The fixture
 * builds one Listbox at (100, 100) on layer 50. fill adds names in order, items reads the texts
 * back by index, and mouse hands presses and releases to the list. The tests cover selection when
 * items are added and removed, clamped stepping, range checks, clicks on rows and buttons,
 * scrolling past six rows, cut long texts, and hiding.
 */
#include "engine/ui/Listbox.h"

#include "engine/ui/DialogTesting.h"
#include "support/CaseName.h"

#include <memory>
#include <vector>

namespace {

// A list box of 320 by 200 at (100, 100), rows 30 pixels apart, its up and
// down buttons (20 by 20) at its right edge, top and bottom.
class ListboxTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        list = std::make_unique<Listbox>(&engine);
        list->setPosition(100, 100);
        // Layer 50 is the base the layout test checks against: the highlight and buttons are
        // expected one layer up (51) and the row texts two up (52).
        list->setZ(50);
    }

    void fill(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            list->addItem(name);
    }

    // Reads the texts by index from 0 to itemCount() - 1, so after a removal it shows the order
    // that the remaining items were shifted into.
    std::vector<std::string> items() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->itemCount(); ++i)
            texts.push_back(list->getItemText(i));
        return texts;
    }

    std::unique_ptr<Listbox> list;
    // Both lambdas cut the float coordinates to int before the list sees them, so a press at 150.0
    // reaches onMouseDown as 150.
    MouseHandOver mouse{harness,
        [this](float x, float y) { return list->onMouseDown(static_cast<int>(x), static_cast<int>(y)); },
        [this](float x, float y) { return list->onMouseUp(static_cast<int>(x), static_cast<int>(y)); }};
};

TEST_F(ListboxTest, TheFirstItemAddedIsSelectedLaterOnesKeepTheSelection)
{
    // Before any item is added, the selected text is empty and the highlight is hidden.
    EXPECT_EQ(list->getSelectedText(), "");
    EXPECT_FALSE(entry("listboxHighlight").visible);
    fill({"Ann"});
    EXPECT_EQ(list->getSelectedText(), "Ann");
    fill({"Bob", "Cy"});
    // Adding "Bob" and "Cy" leaves the selection on index 0, the first item added.
    EXPECT_EQ(list->getSelectedIndex(), 0);
    EXPECT_TRUE(entry("listboxHighlight").visible);
}

TEST_F(ListboxTest, LaysOutRowsHighlightAndButtons)
{
    // Worked layout for row 1: its top is 100 + 1 * 30 = 130, so "Bob" stands at (112, 141).
    fill({"Ann", "Bob"});
    list->select(1);
    // Each text stands its offsets in from its row's left and below its top.
    EXPECT_EQ(entry("Ann").y, 100 + 11);
    EXPECT_EQ(entry("Bob").x, 100 + 12);
    EXPECT_EQ(entry("Bob").y, 130 + 11);
    EXPECT_EQ(entry("Bob").z, 52);
    EXPECT_EQ(entry("listboxHighlight").y, 130);
    EXPECT_EQ(entry("listboxHighlight").z, 51);
    // The up button's x of 420 is 100 + 320, the list's right edge, and the down button's y of 280
    // is 100 + 200 - 20, flush with the bottom.
    EXPECT_EQ(entry("button_listbox_up").x, 420);
    EXPECT_EQ(entry("button_listbox_up").y, 100);
    EXPECT_EQ(entry("button_listbox_down").y, 280);
    EXPECT_EQ(entry("button_listbox_down").z, 51);
}

// One removal case: the index selected beforehand, the index removed, the texts expected to remain
// and the text expected to be selected afterwards.
struct RemovalCase {
    std::string name;
    int selected;
    int removed;
    std::vector<std::string> left;
    std::string selectedAfter;
};
// Gives gtest the case name to print in place of the raw bytes of the struct.
void PrintTo(const RemovalCase& removal, std::ostream* out) { *out << removal.name; }

class ListboxRemovalTest : public ListboxTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ListboxRemovalTest, KeepsASelectionInsideTheList)
{
    fill({"Ann", "Bob", "Cy"});
    list->select(GetParam().selected);
    list->removeItem(GetParam().removed);
    EXPECT_EQ(items(), GetParam().left);
    EXPECT_EQ(list->getSelectedText(), GetParam().selectedAfter);
    EXPECT_TRUE(entry("listboxHighlight").visible);
    // The label "Cy" must leave the scene exactly when index 2 is the one removed, and stay
    // otherwise.
    EXPECT_EQ(harness.scene().find("Cy") != nullptr, GetParam().removed != 2) << "the label goes too";
}

// Traced: removing the selected last item moves the selection back to "Bob". Removing the selected
// middle one leaves "Cy" at index 1 selected. Removing index 0 below a selection of 2 shifts it to
// 1, still "Cy". Index 3 is past the end and changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ListboxRemovalTest,
    ::testing::Values(RemovalCase{"TheSelectedLastOne", 2, 2, {"Ann", "Bob"}, "Bob"},
        RemovalCase{"TheSelectedMiddleOneSelectsTheNext", 1, 1, {"Ann", "Cy"}, "Cy"},
        RemovalCase{"OneBeforeTheSelectionShiftsIt", 2, 0, {"Bob", "Cy"}, "Cy"},
        RemovalCase{"OneAfterTheSelection", 0, 2, {"Ann", "Bob"}, "Ann"},
        RemovalCase{"OutsideTheList", 1, 3, {"Ann", "Bob", "Cy"}, "Bob"}),
    CaseName());

TEST_F(ListboxTest, RemovingTheOnlyItemLeavesNothingSelected)
{
    fill({"Ann"});
    list->removeItem(0);
    // -1 is the index for no selection, and stepping either way on an empty list keeps it.
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(list->getSelectedText(), "");
    EXPECT_FALSE(entry("listboxHighlight").visible);
    list->selectNext();
    list->selectPrevious();
    EXPECT_EQ(list->getSelectedIndex(), -1);
}

TEST_F(ListboxTest, PreviousAndNextStopAtTheEnds)
{
    fill({"Ann", "Bob"});
    // "Previous" on index 0 stays at 0, and a second "next" on the last index stays at 1.
    list->selectPrevious();
    EXPECT_EQ(list->getSelectedIndex(), 0);
    list->selectNext();
    list->selectNext();
    EXPECT_EQ(list->getSelectedIndex(), 1);
}

TEST_F(ListboxTest, SelectingOutsideTheListThrows)
{
    fill({"Ann"});
    for (const int index : {-1, 1}) {
        try {
            list->select(index);
            // Reached only if select does not throw, and it prints the index that failed to throw.
            FAIL() << index;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Specified index is out of range of list box.");
        }
    }
    // Both rejected calls leave the earlier selection, index 0, in place.
    EXPECT_EQ(list->getSelectedIndex(), 0);
}

// One click case: where the click lands and the text expected to be selected afterwards, starting
// from "Ann".
struct ClickCase {
    std::string name;
    int x;
    int y;
    std::string selected;
};
void PrintTo(const ClickCase& click, std::ostream* out) { *out << click.name; }

class ListboxClickTest : public ListboxTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ListboxClickTest, AClickOnARowSelectsItsItem)
{
    fill({"Ann", "Bob", "Cy"});
    click(GetParam().x, GetParam().y);
    EXPECT_EQ(list->getSelectedText(), GetParam().selected);
}

// Rows are 30 tall from y 100, so y 175 lies in row (175 - 100) / 30 = 2 ("Cy") and y 131 in row 1
// ("Bob"). A click on the row boundary at y 130, on the left edge at x 100, at x 400 past the item
// area, or at y 200 below the third row (which ends at 190) leaves "Ann" selected. The down button
// spans 420–440 by 280–300, so (430, 290) steps to "Bob".
INSTANTIATE_TEST_SUITE_P(Cases, ListboxClickTest,
    ::testing::Values(ClickCase{"InsideTheThirdRow", 150, 175, "Cy"}, ClickCase{"InsideTheSecondRow", 399, 131, "Bob"},
        ClickCase{"OnTheBoundaryOfTwoRows", 150, 130, "Ann"}, ClickCase{"OnTheLeftEdge", 100, 140, "Ann"},
        ClickCase{"PastTheItemArea", 400, 140, "Ann"}, ClickCase{"BelowTheLastItem", 150, 200, "Ann"},
        ClickCase{"TheDownButton", 430, 290, "Bob"}),
    CaseName());

TEST_F(ListboxTest, TheButtonsMoveTheSelection)
{
    fill({"Ann", "Bob", "Cy"});
    // Two presses on the down button step from "Ann" to "Cy", and (430, 110) lies on the up button
    // (420–440 by 100–120), which steps back to "Bob".
    click(430, 290);
    click(430, 290);
    EXPECT_EQ(list->getSelectedText(), "Cy");
    click(430, 110);
    EXPECT_EQ(list->getSelectedText(), "Bob");
}

// Six rows fit the picture: the rows shown follow the selection, and only
// they take presses.
TEST_F(ListboxTest, MoreItemsThanRowsScrollWithTheSelection)
{
    // Nine items and six rows, so the last three start out hidden.
    fill({"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"});
    ASSERT_EQ(list->rowsShown(), 6);
    const auto shownTexts = [this] { return harness.scene().texts(); };
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"A0", "A1", "A2", "A3", "A4", "A5"}));
    for (int step = 0; step < 7; ++step)
        click(430, 290);
    EXPECT_EQ(list->getSelectedText(), "A7");
    // Selecting A7, the eighth item, shows it on the bottom row: 7 - 6 + 1 = 2 is the first item
    // shown.
    EXPECT_EQ(list->getFirstShown(), 2);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"A2", "A3", "A4", "A5", "A6", "A7"}));
    EXPECT_EQ(entry("A2").y, 100 + 11) << "the first row shown is the top row";
    // A7 is on shown row 5, so the highlight sits at 100 + 5 * 30 = 250.
    EXPECT_EQ(entry("listboxHighlight").y, 100 + 5 * 30);

    // y 115 lies in the top row, which now holds A2 and not A0.
    click(150, 115);
    EXPECT_EQ(list->getSelectedText(), "A2") << "a click picks the row shown there";
    list->select(8);
    // Selecting index 8 scrolls to 8 - 5 = 3, so that it fills the bottom row.
    EXPECT_EQ(list->getFirstShown(), 3);
    list->removeItem(8);
    // With eight items left, a first-shown index of 3 would leave the bottom row empty, so it
    // moves back to 2.
    EXPECT_EQ(list->getFirstShown(), 2) << "no empty row at the end while items are hidden above";
}

TEST_F(ListboxTest, APressBelowThePictureIsNotTaken)
{
    fill({"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    // y 305 lies past the box's bottom at 300, although by the 30-pixel stride it would be row 6,
    // which holds the hidden A6.
    EXPECT_FALSE(list->onMouseDown(150, 305)) << "a row under the picture";
    EXPECT_FALSE(list->onMouseDown(150, 400));
    EXPECT_EQ(list->getSelectedText(), "A0");
}

TEST_F(ListboxTest, ALongTextIsShownCutAndKeptWhole)
{
    const std::string name(60, 'W');
    fill({name});
    const Scene scene = harness.scene();
    const SceneEntry* shown = scene.lastText();
    ASSERT_NE(shown, nullptr);
    // The drawn text must fit within Listbox::itemAreaWidth, and it ends in "..." to show the cut.
    EXPECT_LE(shown->right - shown->left, Listbox::itemAreaWidth);
    EXPECT_EQ(shown->text.substr(shown->text.size() - 3), "...");
    // The item itself keeps all 60 characters: only its drawing is cut.
    EXPECT_EQ(list->getItemText(0), name);
    EXPECT_EQ(list->getSelectedText(), name);
}

TEST_F(ListboxTest, HidesAndShowsWithItsItemsAndHighlight)
{
    fill({"Ann"});
    list->hide();
    // Hiding takes every part off the scene, and showing puts back five lines for a list holding a
    // single item.
    EXPECT_TRUE(harness.scene().lines().empty());
    list->show();
    EXPECT_EQ(harness.scene().lines().size(), 5u);
}

}
