/*
 * Walks the shipped game's menus twice, once from a first start with no profile and once from a
 * new player's main menu, and saves each screen it reaches as a PNG. Each screenshot call first
 * advances the harness by 600 so that the screen has settled before the frame is taken.
 */
#include "menus/MenuTesting.h"

namespace {

// Each screen of the menus at 1024 by 768 in the shipped game, saved for a
// person to look at.
class MenuScreenshotsTest : public MenuTest {
protected:
    // Runs on the shipped data rather than the test data, with the cheat keys on.
    void SetUp() override { harness.useShippedData({{"cheat_keys", "1"}}); }
};

TEST_F(MenuScreenshotsTest, FirstStart)
{
    start();
    type("Ann");
    screenshot("menu_new_profile");
    key("Return");
    screenshot("menu_styles");
    clickOn("button_profiles_ok");
    screenshot("menu_main");
    clickOn("button_changeProfile");
    screenshot("menu_profiles");
    clickOn("button_profiles_delete");
    screenshot("menu_delete_profile");
    key("Escape");
    clickOn("button_profiles_new");
    // Return on the empty name entry brings up the message that asks for a name, which is the last
    // picture.
    key("Return");
    screenshot("menu_message");
    EXPECT_TRUE(shows("Please enter a name."));
}

TEST_F(MenuScreenshotsTest, LinerNotesAndInGameMenu)
{
    Application& application = start();
    harness.enterAsNewPlayer("Ann");
    clickOn("button_mainMenu_linerNotes");
    screenshot("menu_liner_notes");
    clickOn("button_back");
    // Pausing is what opens the in-game menu, whose Main menu button then asks for confirmation.
    application.getGameFlow().pauseGame();
    screenshot("menu_in_game");
    clickOn("button_mainMenu");
    screenshot("menu_in_game_confirm");
    EXPECT_TRUE(shows("title_confirm"));
}

}
