/*
 * Writes ten profiles whose names are 32 letters long into the save folder, each with an
 * inventory, and writes a six-row high-score table of such names; it does this before the
 * application starts and then opens the menus and checks where the names land. Sprites are found
 * by name through topmost, texts come from the scene through visibleTexts, and drawn turns text
 * boxes into the pixels actually inked in the last frame. The checks compare these boxes with
 * expectInside and expectApart. Each test may save screenshots through shoot, which lets the frame
 * run on first.
 */
#include "app/Application.h"
#include "engine/DebugLog.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Listbox.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenProfiles.h"
#include "menus/ScreenSplash.h"
#include "shell/ScreenDeck.h"
#include "state/HighScores.h"
#include "state/Inventory.h"
#include "state/PlayerState.h"
#include "state/Profiles.h"
#include "state/SaveStore.h"
#include "support/ApplicationHarness.h"
#include "support/LayoutBoxes.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

// The places that show a profile's name, on the shipped data, with ten
// profiles of the longest names allowed (32 characters of the widest
// letter): each name fits its place, the whole name stays the profile's, the
// list shows every profile and its OK works. Screenshots for a person to
// look at.

namespace {

// Ten is more than the seven rows the list shows, so reaching the last profile needs scrolling.
constexpr int profileCount = 10;

// The name is 31 W's followed by the number's digits, so numbers 0 to 9 give 32 characters, e.g.
// longName(3) is 31 W's then "3"; a two-digit number would give 33.
std::string longName(int number)
{
    return std::string(31, 'W') + std::to_string(number);
}

class LongNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shipped data is chosen before any save is written or the application is started.
        harness.useShippedData();
        Profiles profiles;
        for (int number = 0; number < profileCount; ++number)
            profiles.add(longName(number));
        profiles.setCurrentName(longName(0));
        // The store's constructor needs a log.
        DebugLog log{"unused.txt"};
        // The saves go into the workspace's "offlineDemo" folder, handed over as a string ending
        // in "/".
        SaveStore store((harness.workspace().root() / "offlineDemo").string() + "/", log);
        store.saveProfiles(profiles);
        Inventory inventory;
        inventory.musicStyle = "rock";
        // Each profile gets its own saved inventory, all with the "rock" music style.
        for (int number = 0; number < profileCount; ++number)
            store.saveInventory(inventory, longName(number));
        HighScores table;
        // Rows 0 to 5 get longName(row) and scores from 1234567 down to 1234562;
        // TheHighScoreNamesStopBeforeTheirScores derives each row's score from this.
        for (int row = 0; row < 6; ++row)
            table.insert(longName(row), 1234567 - row);
        store.saveHighScores(table);
        // All saves are on disk before the application starts.
        harness.start();
        harness.advance(3000, 50);
    }

    ScreenSplash& mainMenu() { return harness.application().getScreenDeck().get<ScreenSplash>(); }

    // Among the visible sprites with this name, the one with the highest z is kept; on equal z the
    // first one found stays, because the comparison is strict. A missing control throws, which
    // fails the test with the control's name.
    const Sprite& topmost(const std::string& name)
    {
        const Sprite* found = nullptr;
        for (const auto& drawable : harness.engine().getSprites()) {
            const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
            if (sprite && sprite->getName() == name && sprite->isVisible() && (!found || sprite->getZ() > found->getZ()))
                found = sprite;
        }
        if (!found)
            throw std::runtime_error("no visible " + name);
        return *found;
    }

    void clickOn(const std::string& name)
    {
        const Sprite& sprite = topmost(name);
        // The click goes to the sprite's centre, truncated to int; e.g. a sprite at (100, 200) of
        // size 40 by 30 is clicked at (120, 215).
        harness.click(static_cast<int>(sprite.getX() + sprite.getWidth() / 2),
            static_cast<int>(sprite.getY() + static_cast<float>(sprite.getHeight()) / 2));
    }

    LayoutBox box(const std::string& name) { return LayoutBox::of(topmost(name), name); }

    // Keeps only visible, non-empty texts at z fromZ and above, so texts on lower layers, such as
    // the main menu under the profiles screen, are left out.
    std::vector<LayoutBox> visibleTexts(int fromZ)
    {
        std::vector<LayoutBox> texts;
        const Scene scene = harness.scene();
        for (const SceneEntry& entry : scene.entries())
            if (entry.isText && entry.visible && !entry.text.empty() && entry.z >= fromZ)
                texts.push_back(LayoutBox::of(entry));
        return texts;
    }

    // Where the texts' letters are drawn in the last frame.
    std::vector<LayoutBox> drawn(const std::vector<LayoutBox>& texts)
    {
        const platform::Image frame = harness.frame();
        std::vector<LayoutBox> ink;
        for (const LayoutBox& text : texts)
            ink.push_back(inkOf(frame, text));
        return ink;
    }

    void shoot(const std::string& name)
    {
        // The harness runs on before the frame is taken. A failed save is only an EXPECT, so the
        // layout checks that follow still run.
        harness.advance(100, 50);
        std::filesystem::create_directories(screenshotFolder());
        EXPECT_TRUE(savePng(screenshotFolder() / name, harness.frame())) << "for a person to look at";
    }

    ApplicationHarness harness;
};

TEST_F(LongNamesTest, TheWelcomeLineFitsItsPanel)
{
    shoot("names_welcome.png");
    const auto& properties = ResourceManager::instance();
    const float left = properties.getPropertyFloat("label_welcome_x");
    // The panel runs from label_welcome_x for label_welcome_width across and covers the full 0 to
    // 768 height, so only its left and right edges constrain the line.
    const LayoutBox panel{"the welcome panel", left, 0, left + properties.getPropertyFloat("label_welcome_width"), 768};
    const std::vector<LayoutBox> welcome = visibleTexts(properties.getPropertyInt("z_mainMenu"));
    ASSERT_EQ(welcome.size(), 1u);
    // rfind with position 0 is a prefix test: the line must start with the greeting and the name.
    EXPECT_EQ(welcome.front().name.rfind("text \"Welcome, WWW", 0), 0u) << welcome.front().name;
    // The "..." just before "!" shows that the name was shortened while the closing "!" stayed.
    EXPECT_NE(welcome.front().name.find("...!"), std::string::npos) << "cut, the rest of the line kept";
    expectInside(welcome, panel);
}

// Seven rows show at a time; the rest come as the selection moves down,
// and OK takes the profile selected, whole.
TEST_F(LongNamesTest, TheProfileListShowsEveryProfileAndOkAlwaysWorks)
{
    mainMenu().openProfiles();
    harness.advance(500, 50);
    shoot("names_profileList.png");
    const int listZ = ResourceManager::instance().getPropertyInt("z_profiles") + 2;
    const LayoutBox list = box("listboxBackground");
    std::vector<LayoutBox> rows = visibleTexts(listZ);
    ASSERT_EQ(rows.size(), 7u) << "as many rows as the list holds";
    // The letters' ink, not the text boxes, must lie inside the list background.
    expectInside(drawn(rows), list);
    std::vector<LayoutBox> buttons;
    for (const char* button : {"button_profiles_new", "button_profiles_delete", "button_profiles_ok",
             "button_profiles_cancel", "button_listbox_up", "button_listbox_down"})
        buttons.push_back(box(button));
    // The rows' text boxes must not touch any of the screen's buttons, including the scroll
    // arrows.
    expectApart(rows, buttons);

    // Nine clicks down move the selection from profile 0, the current one, to the last profile.
    for (int step = 1; step < profileCount; ++step)
        clickOn("button_listbox_down");
    ScreenProfiles* profiles = mainMenu().getProfiles();
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->selectedName(), longName(profileCount - 1));
    rows = visibleTexts(listZ);
    ASSERT_EQ(rows.size(), 7u);
    expectInside(drawn(rows), list);
    shoot("names_profileListScrolled.png");

    clickOn("button_profiles_delete");
    harness.advance(200, 50);
    shoot("names_deleteQuestion.png");
    // The delete question is looked for from z_profiles + 31 upward, and exactly one text must be
    // there.
    const std::vector<LayoutBox> question = visibleTexts(ResourceManager::instance().getPropertyInt("z_profiles") + 31);
    ASSERT_EQ(question.size(), 1u);
    expectInside(question, box("dialogBackground"));
    // Answering no keeps all ten profiles, so OK below still has the last one selected.
    clickOn("button_yesNoBox_no");

    clickOn("button_profiles_ok");
    EXPECT_EQ(mainMenu().getProfiles(), nullptr) << "OK closes the list";
    // The current profile is the whole 32-letter name, not a shortened one.
    EXPECT_EQ(harness.application().getCurrentProfileName(), longName(profileCount - 1));
}

// The letters of each name (capitals and digits here) in the middle of
// their row, selected or not.
TEST_F(LongNamesTest, TheNamesStandInTheMiddleOfTheirRows)
{
    mainMenu().openProfiles();
    harness.advance(500, 50);
    const LayoutBox list = box("listboxBackground");
    const float spacing = ResourceManager::instance().getPropertyFloat("listboxSpacing");
    const std::vector<LayoutBox> rows =
        drawn(visibleTexts(ResourceManager::instance().getPropertyInt("z_profiles") + 2));
    ASSERT_EQ(rows.size(), 7u);
    for (const LayoutBox& row : rows) {
        const float inkMiddle = (row.top + row.bottom) / 2;
        // The row is found from the ink's middle. With list.top 100, spacing 30 and a middle of
        // 146, floor(1.53) is 1, so rowTop is 130 and the middle must be within 1.5 of 145.
        const float rowTop = list.top + spacing * std::floor((inkMiddle - list.top) / spacing);
        EXPECT_NEAR(inkMiddle, rowTop + spacing / 2, 1.5f) << row.describe();
    }
}

TEST_F(LongNamesTest, TheNameEntryShowsItsTextAndCaretInTheMiddleOfTheField)
{
    mainMenu().openProfiles();
    clickOn("button_profiles_new");
    harness.typeText("WW");
    harness.advance(200, 50);
    const LayoutBox field = box("Text Box Background");
    const LayoutBox caret = box("Text Box Cursor");
    const std::vector<LayoutBox> typed = visibleTexts(ResourceManager::instance().getPropertyInt("z_newProfile"));
    std::vector<LayoutBox> name;
    // Only the text that is exactly the typed "WW" is kept; other texts on that layer are ignored.
    std::copy_if(typed.begin(), typed.end(), std::back_inserter(name),
        [](const LayoutBox& text) { return text.name == "text \"WW\""; });
    ASSERT_EQ(name.size(), 1u);
    const LayoutBox letters = drawn(name).front();
    const float fieldMiddle = (field.top + field.bottom) / 2;
    EXPECT_NEAR((letters.top + letters.bottom) / 2, fieldMiddle, 1.5f) << letters.describe();
    EXPECT_NEAR((caret.top + caret.bottom) / 2, fieldMiddle, 1.5f) << caret.describe();
    // The caret must begin to the right of the last letter's ink.
    EXPECT_GT(caret.left, letters.right) << "the caret after the last letter, not over it";
}

TEST_F(LongNamesTest, TheHighScoreNamesStopBeforeTheirScores)
{
    harness.application().showHighScores(false);
    harness.advance(500, 50);
    shoot("names_highScores.png");
    const Scene scene = harness.scene();
    const auto& properties = ResourceManager::instance();
    const float rowY = properties.getPropertyFloat("highScoreNameLabel_y");
    const float spacing = properties.getPropertyFloat("highScoreNameLabel_spacing_y");
    int rowsChecked = 0;
    for (const SceneEntry& name : scene.entries()) {
        // Only name labels are checked, found by the leading "WWW" that every inserted name has.
        if (!name.isText || !name.visible || name.text.rfind("WWW", 0) != 0)
            continue;
        // The label's y is rounded to a row index; e.g. a row y of 200, a spacing of 40 and a
        // label y of 280 give 2.
        const int row = static_cast<int>((name.y - rowY) / spacing + 0.5f);
        // This is 1234567 - row written with commas, e.g. row 3 gives "1,234,564"; it relies on
        // the six rows SetUp wrote.
        const std::string score = row == 0 ? "1,234,567" : "1,234,56" + std::to_string(7 - row);
        const SceneEntry* shown = scene.find(score);
        ASSERT_NE(shown, nullptr) << score;
        EXPECT_LT(name.right, shown->left) << name.describe() << " runs into " << shown->describe();
        ++rowsChecked;
    }
    // Six checked names mean that every inserted row was shown and matched.
    EXPECT_EQ(rowsChecked, 6);
}

TEST_F(LongNamesTest, TheNameEntryShowsTheEndOfALongName)
{
    mainMenu().openProfiles();
    clickOn("button_profiles_new");
    // 32 letters is the longest name allowed, wider than the field.
    harness.typeText(std::string(32, 'W'));
    harness.advance(200, 50);
    shoot("names_nameEntry.png");
    const LayoutBox field = box("Text Box Background");
    const std::vector<LayoutBox> typed = visibleTexts(ResourceManager::instance().getPropertyInt("z_newProfile"));
    ASSERT_FALSE(typed.empty());
    bool found = false;
    for (const LayoutBox& text : typed) {
        if (text.name.find("WWW") == std::string::npos)
            continue;
        found = true;
        // Every text holding the name must stay inside the field's box.
        EXPECT_TRUE(field.contains(text)) << text.describe() << " leaves " << field.describe();
    }
    EXPECT_TRUE(found);
}

}
