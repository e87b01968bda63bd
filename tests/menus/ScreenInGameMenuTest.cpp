/*
 * Tests the in-game pause menu through MenuTest's helpers for clicking, typing and reading the
 * scene. The first fixture pauses through the game flow before any game exists, so resuming
 * returns to the main menu. The second plays the shipped game and pauses it with Escape. The main
 * menu button opens a confirmation box that takes the menu's clicks until it is answered and that
 * is removed when the menu is hidden. Control and answer cases are functions run on the fixture,
 * with one turn between the action and the check.
 */
#include "engine/ui/QuillDialogBox.h"
#include "menus/MenuTesting.h"
#include "menus/ScreenInGameMenu.h"
#include "menus/ScreenOptions.h"
#include "support/CaseName.h"

#include <functional>

namespace {

// The in-game menu opened before any game was started: resuming returns to
// the main menu.
class ScreenInGameMenuTest : public MenuTest {
public:
    void SetUp() override
    {
        writeProfiles({"Ann"});
        start();
        // Pausing with no game running still opens the menu; the turn lets it build its scene.
        harness.application().getGameFlow().pauseGame();
        harness.turn();
    }

    ScreenInGameMenu* menu() { return deck().find<ScreenInGameMenu>(); }
    bool confirming() { return menu()->getOpenDialog() != nullptr; }
    // All three must be visible together, so a menu that is only partly shown counts as not shown.
    bool menuShown() { return shows("title_pause") && shows("button_resume") && shows("dim"); }
};

TEST_F(ScreenInGameMenuTest, ShowsOverTheDimmedScreen)
{
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(current(), menu());
    EXPECT_TRUE(menuShown());
    const Sprite& resume = topmost("button_resume");
    const Sprite& options = topmost("button_options");
    const Sprite& mainMenuButton = topmost("button_mainMenu");
    EXPECT_EQ(options.getX(), resume.getX());
    EXPECT_GT(options.getY(), resume.getY());
    // The three buttons are evenly spaced in one column.
    EXPECT_EQ(mainMenuButton.getY() - options.getY(), options.getY() - resume.getY());
    // The dimming layer lies between the screen beneath and the menu's background.
    EXPECT_LT(topmost("dim").getZ(), topmost("inGameMenuBackground").getZ());
}

struct ControlCase {
    std::string name;
    // act runs before a single turn and expect runs after it.
    std::function<void(ScreenInGameMenuTest&)> act;
    std::function<void(ScreenInGameMenuTest&)> expect;
};
void PrintTo(const ControlCase& control, std::ostream* out) { *out << control.name; }

class InGameMenuControlTest : public ScreenInGameMenuTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(InGameMenuControlTest, DoesWhatItSays)
{
    GetParam().act(*this);
    harness.turn();
    GetParam().expect(*this);
}

// With no game started, resuming has nothing to return to but the main menu.
const auto resumed = [](ScreenInGameMenuTest& test) {
    EXPECT_FALSE(test.menuShown());
    EXPECT_EQ(test.current(), &test.mainMenu());
};

INSTANTIATE_TEST_SUITE_P(Controls, InGameMenuControlTest,
    ::testing::Values(ControlCase{"Resume", [](ScreenInGameMenuTest& test) { test.clickOn("button_resume"); },
                          resumed},
        ControlCase{"Escape", [](ScreenInGameMenuTest& test) { test.key("Escape"); }, resumed},
        ControlCase{"Options", [](ScreenInGameMenuTest& test) { test.clickOn("button_options"); },
            [](ScreenInGameMenuTest& test) {
                EXPECT_NE(test.deck().find<ScreenOptions>(), nullptr);
                EXPECT_EQ(test.current(), test.deck().find<ScreenOptions>());
                EXPECT_TRUE(test.shows("optionsBackground"));
                EXPECT_TRUE(test.menuShown()) << "under the options";
            }},
        ControlCase{"MainMenuAsksFirst", [](ScreenInGameMenuTest& test) { test.clickOn("button_mainMenu"); },
            [](ScreenInGameMenuTest& test) {
                EXPECT_TRUE(test.confirming());
                EXPECT_TRUE(test.shows("title_confirm"));
                EXPECT_TRUE(test.shows("Leave this game and go back to the main menu?"));
                EXPECT_EQ(test.current(), test.menu());
            }},
        ControlCase{"OtherKeys", [](ScreenInGameMenuTest& test) { test.type("q p"); },
            [](ScreenInGameMenuTest& test) {
                EXPECT_TRUE(test.menuShown());
                EXPECT_TRUE(test.harness.exitCodes().empty());
            }}),
    CaseName());

TEST_F(ScreenInGameMenuTest, YesReturnsToTheMainMenuAndTheBoxGoes)
{
    clickOn("button_mainMenu");
    clickOn("button_ok_short");
    EXPECT_EQ(current(), &mainMenu());
    EXPECT_FALSE(confirming());
    EXPECT_FALSE(shows("title_confirm"));
    EXPECT_FALSE(menuShown());
    EXPECT_TRUE(shows("button_mainMenu_play"));
}

struct NoCase {
    std::string name;
    std::function<void(ScreenInGameMenuTest&)> answer;
};
void PrintTo(const NoCase& no, std::ostream* out) { *out << no.name; }

class InGameMenuNoTest : public ScreenInGameMenuTest, public ::testing::WithParamInterface<NoCase> {};

TEST_P(InGameMenuNoTest, KeepsThePausedMenu)
{
    clickOn("button_mainMenu");
    GetParam().answer(*this);
    harness.turn();
    EXPECT_FALSE(confirming());
    EXPECT_FALSE(shows("title_confirm"));
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(current(), menu());
    // Once the box is answered, Escape works again as resume.
    key("Escape");
    EXPECT_EQ(current(), &mainMenu()) << "then Esc resumes";
}

INSTANTIATE_TEST_SUITE_P(Answers, InGameMenuNoTest,
    ::testing::Values(NoCase{"Cancel", [](ScreenInGameMenuTest& test) { test.clickOn("button_cancel_short"); }},
        NoCase{"EscapeAnswersNo", [](ScreenInGameMenuTest& test) { test.key("Escape"); }}),
    CaseName());

TEST_F(ScreenInGameMenuTest, WhileTheBoxIsOpenTheMenuButtonsTakeNoClick)
{
    // The resume button's position is read before the box opens, and the click lands inside it.
    const Sprite& resume = topmost("button_resume");
    const int x = static_cast<int>(resume.getX()) + 10;
    const int y = static_cast<int>(resume.getY()) + 10;
    clickOn("button_mainMenu");
    harness.click(x, y);
    clickOn("button_options", false);
    EXPECT_TRUE(confirming());
    EXPECT_EQ(current(), menu());
    EXPECT_EQ(deck().find<ScreenOptions>(), nullptr);
}

TEST_F(ScreenInGameMenuTest, HidingTheMenuTakesTheBoxAlong)
{
    clickOn("button_mainMenu");
    // Resuming from outside while the box is open hides the menu and must take the box with it.
    harness.application().getGameFlow().resumeGame();
    harness.turn();
    EXPECT_FALSE(shows("title_confirm"));
    EXPECT_FALSE(shows("button_ok_short"));
    harness.application().getGameFlow().pauseGame();
    harness.turn();
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(confirming()) << "a new pause asks nothing";
}

}

namespace {

// The shipped game played by Ann, in her first level.
class InGameMenuOverTheGameTest : public MenuTest {
public:
    void SetUp() override
    {
        harness.useShippedData({{"cheat_keys", "1"}});
        start();
        harness.enterAsNewPlayer("Ann");
        harness.markTipsSeen();
        harness.clickPlay();
        game = deck().find<ScreenStandard>();
        ASSERT_NE(game, nullptr);
        // The level must reach the playing state within the limit, then runs on until pausing is
        // allowed, which the assert checks.
        ASSERT_TRUE(harness.advanceUntil([this] { return game->getLevelState().playing; }, 20000));
        harness.advance(2000, 50);
        ASSERT_TRUE(game->canPause());
    }

    ScreenInGameMenu* menu() { return deck().find<ScreenInGameMenu>(); }

    ScreenStandard* game = nullptr;
};

TEST_F(InGameMenuOverTheGameTest, EscapePausesTheGameUnderTheMenuAndResumesIt)
{
    key("Escape");
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(current(), menu());
    EXPECT_TRUE(game->isPaused());
    EXPECT_TRUE(shows("title_pause"));
    screenshot("menu_in_game_over_the_game");
    key("Escape");
    EXPECT_EQ(current(), game);
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(shows("title_pause"));
}

TEST_F(InGameMenuOverTheGameTest, TheConfirmedMainMenuStopsTheGameAndPlayGoesOnWithIt)
{
    key("Escape");
    clickOn("button_mainMenu");
    clickOn("button_ok_short");
    EXPECT_EQ(current(), &mainMenu());
    // Leaving for the main menu hides the game and clears its pause, but keeps the game object.
    EXPECT_FALSE(game->isShown());
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(shows("title_pause"));
    EXPECT_TRUE(shows("button_mainMenu_play"));
    harness.clickPlay();
    harness.advance(600);
    // A returning player passes through the inventory screen, and the kept game object is the one
    // that goes on.
    ASSERT_TRUE(harness.clickNextLevel()) << "a returning player goes on from the inventory screen";
    EXPECT_EQ(deck().find<ScreenStandard>(), game) << "the same game goes on";
    EXPECT_EQ(current(), game);
}

}
