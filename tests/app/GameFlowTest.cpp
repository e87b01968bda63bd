/*
 * Drives the shipped application through an ApplicationHarness, with simulated clicks, keys and
 * time, to check where the game's flow leads: from the main menu into levels, through the
 * inventory screen and the in-game menu, and across a change of profile. The GameFlowTest fixture
 * owns the harness and gives helpers to start as a new or returning player, find screens on the
 * deck, click sprites by name and quit to the main menu. Each parameterized suite takes a case
 * struct whose name PrintTo and CaseName turn into the test's name; most cases hold lambdas that
 * reach a moment and then check it. A start helper must run before the screen accessors, which
 * read the running application. GameFlowCoversTest builds its own CoversGame, whose service holds
 * the album lists, instead of using the fixture.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/ResourceManager.h"
#include "game/guide/Pindle.h"
#include "game/play/ScoreCard.h"
#include "game/collection/RareRecordsDisplay.h"
#include "game/collection/ScreenInventory.h"
#include "game/collection/ScreenInventoryDetails.h"
#include "game/pieces/Record.h"
#include "game/pieces/RecordHolder.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenAddAlbums.h"
#include "menus/ScreenInGameMenu.h"
#include "menus/ScreenOptions.h"
#include "menus/ScreenSplash.h"
#include "shell/ScreenDeck.h"
#include "support/CaseName.h"
#include "support/CoversGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Entries = ApplicationHarness::Entries;

// The shipped game with the developer keys (L ends a level at once), from
// its main menu: a player new to the game, or one who has played before.
class GameFlowTest : public ::testing::Test {
public:
    // properties is taken by value, so adding cheat_keys changes only this copy and not the
    // caller's map.
    void startAsNewPlayer(const std::string& name = "Ann", Entries properties = {})
    {
        // Without this property the developer keys stay off, and endLevel and the cases that type
        // L would not end the level.
        properties.emplace("cheat_keys", "1");
        harness.useShippedData(properties);
        harness.startAsNewPlayer(name);
        harness.markTipsSeen();
    }

    // The profile's inventory says it has played; its collection is empty.
    void startAsReturningPlayer(const std::string& name, const std::vector<std::string>& rareKeys = {})
    {
        // Only the developer keys are set here; a returning player gets no extra properties.
        harness.useShippedData({{"cheat_keys", "1"}});
        // The save folder as the shipped data names it.
        ResourceManager::destroyInstance();
        // Built by hand and written as the profile before start, so the application loads it as a
        // saved profile; the playedBefore flag is what sends Play through the inventory screen
        // instead of straight into the level.
        Inventory inventory;
        inventory.musicStyle = "rock";
        inventory.flags["playedBefore"] = true;
        inventory.rareKeys = rareKeys;
        SavedGame(harness).writeProfile(name, inventory);
        // The harness starts only after the profile is on disk, so the profile is loaded on start.
        harness.start();
        // Lets the started application settle before the test clicks anything.
        harness.advance(500, 50);
    }

    Application& app() { return harness.application(); }
    ScreenDeck& deck() { return app().getScreenDeck(); }
    Screen* current() { return deck().getCurrent(); }
    // find gives nullptr while no such screen is on the deck; tests compare with nullptr before
    // they dereference.
    ScreenStandard* game() { return deck().find<ScreenStandard>(); }
    ScreenInventory* inventoryScreen() { return deck().find<ScreenInventory>(); }
    // get returns a reference, so the main menu must be on the deck whenever this is called.
    ScreenSplash& mainMenu() { return deck().get<ScreenSplash>(); }
    // The cast takes it as given that the application's guide is a Pindle.
    Pindle& guide() { return static_cast<Pindle&>(*app().getPindle()); }

    // Play, and the first level runs.
    void playFirstLevel()
    {
        harness.clickPlay();
        // A fatal assert in a helper returns only from the helper; the calling test goes on unless
        // it checks HasFatalFailure.
        ASSERT_TRUE(harness.untilPlaying());
    }

    // The developer key L ends the level; the inventory screen follows.
    void endLevel()
    {
        harness.typeText("L");
        // The inventory screen is looked up first, so the wait cannot end while current() is
        // compared against a nullptr before that screen exists.
        ASSERT_TRUE(harness.advanceUntil([this] { return inventoryScreen() && current() == inventoryScreen(); }));
    }

    void key(const std::string& name)
    {
        // Each key press is followed by a short advance, so the press has been handled before the
        // next check.
        harness.pressKey(name);
        harness.advance(50, 50);
    }

    // A click in the middle of the topmost visible sprite of that name.
    void clickOn(const std::string& name)
    {
        // Every sprite of the engine is scanned; a later sprite replaces the found one only if its
        // Z is strictly higher, so of two at the same Z the first in the list wins.
        const Sprite* found = nullptr;
        for (const auto& drawable : harness.engine().getSprites()) {
            const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
            if (sprite && sprite->getName() == name && sprite->isVisible() && (!found || sprite->getZ() > found->getZ()))
                found = sprite;
        }
        // On failure the helper returns here without clicking.
        ASSERT_NE(found, nullptr) << "no visible " << name;
        // Clicks the centre: a sprite at (100, 40) that is 80 wide and 30 high is clicked at (140,
        // 55); the height is cast to float so an odd height is not cut by integer division before
        // the sum.
        harness.click(static_cast<int>(found->getX() + found->getWidth() / 2),
            static_cast<int>(found->getY() + static_cast<float>(found->getHeight()) / 2));
        harness.advance(50, 50);
    }

    bool shows(const std::string& name)
    {
        // A fresh snapshot of the scene each call; a name that is missing counts the same as one
        // that is hidden.
        const Scene scene = harness.scene();
        const SceneEntry* entry = scene.find(name);
        return entry && entry->visible;
    }

    // Leaves the running level through the in-game menu's confirmed main
    // menu.
    void quitToMainMenu()
    {
        // Escape opens the in-game menu over the level, its main menu button asks to confirm, and
        // the short OK answers yes.
        key("Escape");
        clickOn("button_mainMenu");
        clickOn("button_ok_short");
        ASSERT_EQ(current(), &mainMenu());
    }

    // gtest builds a new fixture for each test, so each test starts with a fresh harness.
    ApplicationHarness harness;
};

struct PlayCase {
    std::string name;
    std::string profile;
    // Picks startAsReturningPlayer over startAsNewPlayer.
    bool returning;
    // "level", "inventory" or "guide" (every guide text queued, nothing else).
    std::string expected;
};
// Only the name is printed, so a failing case is reported by its name and not by its fields.
void PrintTo(const PlayCase& play, std::ostream* out) { *out << play.name; }

class PlayTest : public GameFlowTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTest, WhatPlayLeadsTo)
{
    const PlayCase& play = GetParam();
    if (play.returning)
        startAsReturningPlayer(play.profile);
    else
        startAsNewPlayer(play.profile);
    // Checked after a single short advance, so the state right after Play is what each case
    // compares.
    harness.clickPlay();
    harness.advance(50, 50);

    // The profile names DIALOGTEST, dialogtest and DialogTest all land here: Play keeps the main
    // menu, opens no game or inventory screen and queues the guide's texts instead.
    if (play.expected == "guide") {
        EXPECT_EQ(current(), &mainMenu());
        EXPECT_TRUE(mainMenu().isShown());
        EXPECT_EQ(game(), nullptr);
        EXPECT_EQ(inventoryScreen(), nullptr);
        const std::string firstTip = ResourceManager::instance().getString("pindle_tip1");
        // Only the first 20 characters of the guide's page and of the first tip are compared.
        EXPECT_EQ(guide().currentPage().substr(0, 20), firstTip.substr(0, 20))
            << "every text of the guide from the first tip on, for review";
        // Play here leaves playedBefore as it was: set only for the returning profile, which wrote
        // it into its saved inventory.
        EXPECT_EQ(app().getInventory()->flags.count("playedBefore") > 0 && app().getInventory()->flags["playedBefore"],
            play.returning);
        return;
    }
    EXPECT_FALSE(mainMenu().isShown());
    // Any Play that leaves the main menu marks the profile as having played, a new player
    // included.
    EXPECT_TRUE(app().getInventory()->flags["playedBefore"]);
    if (play.expected == "level") {
        EXPECT_EQ(current(), game());
        EXPECT_EQ(inventoryScreen(), nullptr);
        // A first game goes straight into the level and asks for no covers.
        EXPECT_FALSE(app().getCoversLoading().coversRequested()) << "no rare records are dealt in a first game";
        EXPECT_TRUE(harness.untilPlaying());
        EXPECT_EQ(game()->getLevel(), 1);
        return;
    }
    // ASSERT here because the lines below call through inventoryScreen().
    ASSERT_NE(inventoryScreen(), nullptr);
    EXPECT_EQ(current(), inventoryScreen());
    EXPECT_EQ(game(), nullptr) << "the level waits for the next-level button";
    EXPECT_TRUE(app().getCoversLoading().coversRequested());
    EXPECT_NE(inventoryScreen()->getRecordToFind(), nullptr) << "a rare record to look for";
    EXPECT_TRUE(inventoryScreen()->getRareRecordsDisplay());
    // A returning profile's game still starts at level 1 once the inventory screen is left.
    ASSERT_TRUE(harness.goOnFromInventory());
    EXPECT_TRUE(harness.untilPlaying());
    EXPECT_EQ(game()->getLevel(), 1);
}

// Two cases check the usual paths; the three DialogTest cases differ only in letter case and
// whether the profile is returning, and all expect the guide.
INSTANTIATE_TEST_SUITE_P(Players, PlayTest,
    ::testing::Values(PlayCase{"FirstTimeStraightIntoTheFirstLevel", "Ann", false, "level"},
        PlayCase{"ReturningThroughTheInventoryScreen", "Ann", true, "inventory"},
        PlayCase{"DialogTestQueuesTheGuidesTexts", "DIALOGTEST", false, "guide"},
        PlayCase{"DialogTestInSmallLetters", "dialogtest", false, "guide"},
        PlayCase{"DialogTestInMixedLettersReturning", "DialogTest", true, "guide"}),
    CaseName());

// A returning player with a list of his own: his albums, then the rare
// records, under one overlay; then the inventory screen.
TEST(GameFlowCoversTest, AReturningPlayersOwnListThenTheRareRecords)
{
    CoversGame covers;
    // Each album is registered with the service and put on a list of its own: MYLIST is the
    // player's list, RARELIST holds the rare record.
    covers.serviceAlbum("custom", "B0101");
    covers.service.addList("MYLIST", {"B0101"});
    covers.serviceAlbum("rare", "B0201");
    covers.service.addList("RARELIST", {"B0201"});
    covers.start();
    Inventory& inventory = *covers.app().getInventory();
    // Set after start and before startPlaying, so startPlaying reads a profile that has played and
    // has its own list.
    inventory.flags["playedBefore"] = true;
    inventory.setCustomListId("MYLIST");
    covers.inPass([&covers] { covers.app().startPlaying(); });
    // The player's own list is asked for before the rare one. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ((covers.listIdsAskedFor()), (std::vector<std::string>{"MYLIST", "RARELIST"}));
    ScreenDeck& deck = covers.app().getScreenDeck();
    ASSERT_NE(deck.find<ScreenInventory>(), nullptr);
    EXPECT_EQ(deck.getCurrent(), deck.find<ScreenInventory>());
    EXPECT_TRUE(covers.app().getCoversLoading().coversRequested());
    // Play has left the main menu for the inventory screen.
    EXPECT_FALSE(deck.get<ScreenSplash>().isShown());
}

struct PauseCase {
    std::string name;
    // Brings the fixture to the moment at which Escape is pressed; pauses says whether that moment
    // allows a pause.
    std::function<void(GameFlowTest&)> reach;
    bool pauses;
};
void PrintTo(const PauseCase& pause, std::ostream* out) { *out << pause.name; }

class PauseTest : public GameFlowTest, public ::testing::WithParamInterface<PauseCase> {};

// Esc on the playing screen asks for the pause; a screen that cannot pause
// now refuses it, and no in-game menu shows either.
TEST_P(PauseTest, EscapeOnThePlayingScreen)
{
    startAsNewPlayer();
    GetParam().reach(*this);
    // Kept to check that a refused pause leaves the current screen as it was.
    Screen* before = current();
    harness.pressKey("Escape");
    // One turn instead of key(): the check comes right after the press is handled, with little
    // time passing.
    harness.turn();
    // Every case has created the playing screen by now, so game() is not null here.
    EXPECT_EQ(game()->isPaused(), GetParam().pauses);
    const Screen* menu = deck().find<ScreenInGameMenu>();
    if (GetParam().pauses) {
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(current(), menu);
        EXPECT_TRUE(shows("title_pause"));
    } else {
        EXPECT_EQ(menu, nullptr);
        EXPECT_EQ(current(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, PauseTest,
    ::testing::Values(PauseCase{"WhileTheLevelRuns", [](GameFlowTest& test) { test.playFirstLevel(); }, true},
        PauseCase{"WhileTheGameFadesIn", [](GameFlowTest& test) { test.harness.clickPlay(); }, false},
        PauseCase{"OnTheScoreCard",
            [](GameFlowTest& test) {
                test.playFirstLevel();
                test.harness.typeText("L");
                // After L the score card is up while the playing screen is still current; the
                // ASSERT ends only this lambda on failure.
                test.harness.advance(100, 50);
                ASSERT_NE(test.game()->getLevelEnd().getScoreCard(), nullptr);
            },
            false}),
    CaseName());

struct MenuButtonCase {
    std::string name;
    std::function<void(GameFlowTest&)> press;
    std::function<void(GameFlowTest&)> expect;
};
void PrintTo(const MenuButtonCase& button, std::ostream* out) { *out << button.name; }

class InGameMenuButtonTest : public GameFlowTest, public ::testing::WithParamInterface<MenuButtonCase> {};

// Each control of the in-game menu over a running level.
TEST_P(InGameMenuButtonTest, LeadsWhereItSays)
{
    startAsNewPlayer();
    playFirstLevel();
    key("Escape");
    // Every case starts from the paused level with the in-game menu open.
    ASSERT_TRUE(game()->isPaused());
    GetParam().press(*this);
    GetParam().expect(*this);
}

// Shared by Resume and Escape: Escape inside the in-game menu closes it just as Resume does.
const auto backInTheLevel = [](GameFlowTest& test) {
    EXPECT_EQ(test.current(), test.game());
    EXPECT_FALSE(test.game()->isPaused());
    EXPECT_TRUE(test.game()->getLevelState().running);
    EXPECT_FALSE(test.shows("title_pause"));
};

INSTANTIATE_TEST_SUITE_P(Controls, InGameMenuButtonTest,
    ::testing::Values(MenuButtonCase{"Resume", [](GameFlowTest& test) { test.clickOn("button_resume"); },
                          backInTheLevel},
        MenuButtonCase{"Escape", [](GameFlowTest& test) { test.key("Escape"); }, backInTheLevel},
        MenuButtonCase{"Options", [](GameFlowTest& test) { test.clickOn("button_options"); },
            [](GameFlowTest& test) {
                // Options opens over a game that stays paused.
                EXPECT_EQ(test.current(), test.deck().find<ScreenOptions>());
                EXPECT_TRUE(test.game()->isPaused());
            }},
        MenuButtonCase{"MainMenuAnsweredNo",
            [](GameFlowTest& test) {
                test.clickOn("button_mainMenu");
                test.clickOn("button_cancel_short");
            },
            [](GameFlowTest& test) {
                // Cancel on the confirmation returns to the in-game menu and leaves the game
                // paused.
                EXPECT_EQ(test.current(), test.deck().find<ScreenInGameMenu>());
                EXPECT_TRUE(test.game()->isPaused());
            }},
        MenuButtonCase{"MainMenuAnsweredYes",
            [](GameFlowTest& test) {
                test.clickOn("button_mainMenu");
                test.clickOn("button_ok_short");
            },
            [](GameFlowTest& test) {
                // Yes leaves the playing screen on the deck, hidden and unpaused, with its level
                // no longer running.
                EXPECT_EQ(test.current(), &test.mainMenu());
                EXPECT_TRUE(test.mainMenu().isShown());
                EXPECT_FALSE(test.game()->isShown());
                EXPECT_FALSE(test.game()->isPaused());
                EXPECT_FALSE(test.game()->getLevelState().running) << "the level's end is no longer checked";
                EXPECT_TRUE(test.game()->passesGuideClick());
            }}),
    CaseName());

// Play after the main menu goes on with the same game, through the
// inventory screen, and the level that was left starts again.
TEST_F(GameFlowTest, PlayAfterTheMainMenuGoesOnWithTheSameGame)
{
    startAsNewPlayer();
    playFirstLevel();
    // Level 1 is ended with L and left through the inventory screen, so level 2 runs when the test
    // quits.
    endLevel();
    ASSERT_TRUE(harness.goOnFromInventory());
    ASSERT_TRUE(harness.untilPlaying());
    // The screen's address is kept to check that the next Play reuses this game and does not build
    // another.
    ScreenStandard* kept = game();
    quitToMainMenu();
    harness.clickPlay();
    harness.advance(50, 50);
    // The first Play set playedBefore, so this Play passes through the inventory screen.
    EXPECT_EQ(current(), inventoryScreen()) << "now a returning player";
    EXPECT_NE(inventoryScreen()->getRecordToFind(), nullptr);
    ASSERT_TRUE(harness.goOnFromInventory());
    EXPECT_EQ(game(), kept);
    ASSERT_TRUE(harness.untilPlaying());
    // Quitting did not count level 2 as done, so it starts again.
    EXPECT_EQ(game()->getLevel(), 2) << "the level left is played again";
}

struct InventoryButtonCase {
    std::string name;
    std::function<void(GameFlowTest&)> press;
    std::function<void(GameFlowTest&)> expect;
};
void PrintTo(const InventoryButtonCase& button, std::ostream* out) { *out << button.name; }

class InventoryButtonTest : public GameFlowTest, public ::testing::WithParamInterface<InventoryButtonCase> {};

// The inventory screen after the first level.
TEST_P(InventoryButtonTest, LeadsWhereItSays)
{
    startAsNewPlayer();
    playFirstLevel();
    endLevel();
    // Right after L the level has stopped, the score card is up and the inventory screen offers
    // both buttons.
    EXPECT_FALSE(game()->getLevelState().running);
    EXPECT_NE(game()->getLevelEnd().getScoreCard(), nullptr);
    EXPECT_TRUE(shows("button_nextLevel"));
    EXPECT_TRUE(shows("button_checkYourInventory"));
    // Enough time for the playing screen to fade out before the case presses anything.
    harness.advance(1000, 50);
    EXPECT_FALSE(game()->isShown()) << "the playing screen faded out";
    GetParam().press(*this);
    GetParam().expect(*this);
}

// Shared by the next-level button and L: on the inventory screen the developer key acts as the
// next-level button.
const auto intoTheSecondLevel = [](GameFlowTest& test) {
    EXPECT_EQ(test.current(), test.game());
    EXPECT_EQ(test.game()->getLevelEnd().getScoreCard(), nullptr);
    EXPECT_FALSE(test.guide().hasPages()) << "sent off";
    ASSERT_TRUE(test.harness.untilPlaying());
    EXPECT_EQ(test.game()->getLevel(), 2);
};

INSTANTIATE_TEST_SUITE_P(Controls, InventoryButtonTest,
    ::testing::Values(InventoryButtonCase{"NextLevel", [](GameFlowTest& test) { test.clickOn("button_nextLevel"); },
                          intoTheSecondLevel},
        InventoryButtonCase{"DeveloperKeyL",
            [](GameFlowTest& test) {
                test.harness.typeText("L");
                test.harness.advance(50, 50);
            },
            intoTheSecondLevel},
        InventoryButtonCase{"CustomizeAlbums", [](GameFlowTest& test) { test.clickOn("button_customizeAlbums"); },
            [](GameFlowTest& test) {
                EXPECT_NE(test.deck().find<ScreenAddAlbums>(), nullptr);
                EXPECT_EQ(test.current(), test.deck().find<ScreenAddAlbums>());
                // The next-level button is hidden while the album screen lies over the inventory
                // screen.
                EXPECT_FALSE(test.shows("button_nextLevel")) << "over the inventory screen";
            }},
        InventoryButtonCase{"CheckYourInventory",
            [](GameFlowTest& test) { test.clickOn("button_checkYourInventory"); },
            [](GameFlowTest& test) {
                EXPECT_NE(test.deck().find<ScreenInventoryDetails>(), nullptr);
                EXPECT_EQ(test.current(), test.deck().find<ScreenInventoryDetails>());
            }}),
    CaseName());

// As a rare catch shows it: over the running level, which it leads back
// into with one new item.
TEST_F(GameFlowTest, TheInventoryShownOverARunningLevelLeadsBackIntoIt)
{
    startAsNewPlayer();
    playFirstLevel();
    // The level runs for a while before the inventory is shown.
    harness.advance(1500, 50);
    // The pool's size before, to check that going back adds exactly one holder.
    const std::size_t items = game()->poolHolders().size();
    // showInventory is called from a timer inside the engine's loop instead of straight from the
    // test.
    harness.engine().addTimer(0, false, [this] { app().getGameFlow().showInventory(true, false, false); });
    harness.advance(1000, 50);
    EXPECT_EQ(current(), inventoryScreen());
    EXPECT_FALSE(game()->isShown());
    EXPECT_TRUE(game()->getLevelState().running) << "the level goes on behind it";
    EXPECT_TRUE(shows("button_nextLevel")) << "the way back into the level";
    ASSERT_TRUE(harness.goOnFromInventory());
    EXPECT_EQ(current(), game());
    EXPECT_TRUE(game()->isShown());
    EXPECT_EQ(game()->getLevel(), 1);
    // The one new item: a pool of 5 holders has 6 after the return.
    EXPECT_EQ(game()->poolHolders().size(), items + 1);
    // Time passes after the return to check that the level still runs and was not completed.
    harness.advance(1000, 50);
    EXPECT_TRUE(game()->getLevelState().running);
    EXPECT_TRUE(game()->getLevelState().playing);
    EXPECT_FALSE(game()->getLevelState().complete);
}

// Next level pressed as soon as the inventory screen offers it, before it
// has faded in and the guide has come back to announce the record to look
// for: he waits off the left edge, and his next page in the level brings
// him in from there, as a page always does.
TEST_F(GameFlowTest, TheGuidesNextPageBringsHimInAfterAnAnnouncementCutShort)
{
    startAsReturningPlayer("Ann");
    harness.clickPlay();
    harness.advance(50, 50);
    ASSERT_EQ(current(), inventoryScreen());
    // goOnFromInventory runs at once, before the screen has faded in or the guide has announced
    // the record.
    ASSERT_TRUE(harness.goOnFromInventory());
    ASSERT_TRUE(harness.untilPlaying());
    const float edge = guide().getX();
    EXPECT_LT(edge, 0.0f) << "off the left edge";
    // The guide's resting x comes from the property named by guidePlace(false) with _x added.
    const float place = propertyFloat(app().guidePlace(false) + "_x");
    guide().say("One page.", false, false);
    harness.advance(50, 50);
    // After one short advance he is between the edge and his place, so he slides in and does not
    // jump.
    EXPECT_GT(guide().getX(), edge) << "sliding in";
    EXPECT_LT(guide().getX(), place) << "not at his place at once";
    // Exact float equality, so the slide must end precisely on the property's value within the
    // 5000 passed to advanceUntil.
    EXPECT_TRUE(harness.advanceUntil([this, place] { return guide().getX() == place; }, 5000));
}

// Another profile chosen at the main menu plays the kept game from its
// start: first level, no crates, no score, a play-test log of its own.
TEST_F(GameFlowTest, AnotherProfileStartsTheKeptGameAnew)
{
    // Play-test logging is switched on, so choosing another profile can be checked by its log
    // file.
    startAsNewPlayer("Ann", {{"enable_playtest_logging", "1"}});
    playFirstLevel();
    endLevel();
    ASSERT_TRUE(harness.goOnFromInventory());
    ASSERT_TRUE(harness.untilPlaying());
    // Points and a reached level 2 give the kept game state that the new profile must not inherit.
    game()->getRecords().addPoints(500);
    quitToMainMenu();
    app().addProfile("Bob");
    app().selectProfile("Bob");
    // Selecting Bob resets the kept playing screen at once, before Play: level 1, no score, no
    // crates, not running.
    EXPECT_EQ(game()->getLevel(), 1);
    EXPECT_EQ(game()->getScore(), 0);
    EXPECT_TRUE(game()->crates().empty());
    EXPECT_FALSE(game()->passesGuideClick());
    EXPECT_FALSE(game()->getLevelState().running);
    // Bob's log file is named after his profile inside the gamelogs folder.
    EXPECT_TRUE(harness.workspace().exists("offlineDemo/gamelogs/gamelog_Bob.txt"));
    harness.clickPlay();
    ASSERT_TRUE(harness.untilPlaying()) << "Bob is new to the game";
    EXPECT_EQ(game()->getLevel(), 1);
    // Bob has never played, so Play goes straight into level 1, which now has one crate.
    EXPECT_EQ(game()->crates().size(), 1u);
}

// The inventory screen is kept from one profile to the next: its shelf of
// rare records is the chosen profile's, and the record the former one
// looked for is not looked for any more.
TEST_F(GameFlowTest, AnotherProfileFindsItsOwnRareRecordsOnTheShelf)
{
    // Ann's saved inventory holds one rare key, so her shelf shows a record at index 0.
    startAsReturningPlayer("Ann", {"rare: C - D - Y"});
    harness.clickPlay();
    harness.advance(50, 50);
    ASSERT_EQ(current(), inventoryScreen());
    ASSERT_EQ(inventoryScreen()->getRareRecordsDisplay()->newestIndex(), 0) << "Ann's record";
    ASSERT_TRUE(harness.goOnFromInventory());
    ASSERT_TRUE(harness.untilPlaying());
    quitToMainMenu();
    app().addProfile("Bob");
    app().selectProfile("Bob");
    harness.clickPlay();
    ASSERT_TRUE(harness.untilPlaying()) << "Bob is new to the game";
    endLevel();
    // newestIndex gives -1 when the shelf has no record.
    EXPECT_EQ(inventoryScreen()->getRareRecordsDisplay()->newestIndex(), -1) << "Bob has found none";
    EXPECT_EQ(inventoryScreen()->getRecordToFind(), nullptr);
    // The game flow no longer names a record to find once Bob is chosen.
    EXPECT_EQ(app().getGameFlow().getRecordToFindName(), "");
}

struct GuideClickCase {
    std::string name;
    bool leftForTheMainMenu;
};
void PrintTo(const GuideClickCase& click, std::ostream* out) { *out << click.name; }

class GuideClickTest : public GameFlowTest, public ::testing::WithParamInterface<GuideClickCase> {};

// The guide holds the level for two pages, however the player came into
// it: his OK button on the first one turns the page and nothing more, also
// after a trip to the main menu.
TEST_P(GuideClickTest, TheGuidesOkButtonOverTheGame)
{
    startAsNewPlayer();
    playFirstLevel();
    // After quitting, the profile has played, so Play passes through the inventory screen and has
    // to be left with goOnFromInventory.
    if (GetParam().leftForTheMainMenu) {
        quitToMainMenu();
        harness.clickPlay();
        ASSERT_TRUE(harness.goOnFromInventory());
        ASSERT_TRUE(harness.untilPlaying());
    }
    // The bar splits the text into two pages.
    guide().say("One page.|Another page.", false, false);
    // The level is held so that only the guide's pages can release it.
    game()->setHeld(true);
    const Sprite* ok = nullptr;
    ASSERT_TRUE(harness.advanceUntil([&] {
        ok = spriteNamed(harness.engine(), "button_pindleOK");
        return ok && ok->isVisible();
    }));
    // Clicked 10 pixels inside the button's top-left corner.
    harness.click(static_cast<int>(ok->getX()) + 10, static_cast<int>(ok->getY()) + 10);
    harness.advance(50, 50);
    // After one click on the first page the second page is left and the level is still held.
    EXPECT_TRUE(guide().hasPages());
    EXPECT_TRUE(game()->isHeld());
}

INSTANTIATE_TEST_SUITE_P(Games, GuideClickTest,
    ::testing::Values(GuideClickCase{"InAFirstGame", false}, GuideClickCase{"AfterTheMainMenu", true}),
    CaseName());

struct UnderTheOkCase {
    std::string name;
    // Puts a piece of the board under the point and tells whether the
    // press reached it.
    std::function<std::function<bool()>(ScreenStandard&, platform::Point)> place;
};
void PrintTo(const UnderTheOkCase& under, std::ostream* out) { *out << under.name; }

class DoubleClickOnTheGuidesOkTest : public GameFlowTest, public ::testing::WithParamInterface<UnderTheOkCase> {};

// His last page's OK ends his speech and lets the level go on: the second
// click of a double click on it reaches nothing of the board that lay under
// his bubble.
TEST_P(DoubleClickOnTheGuidesOkTest, ReachesNothingHisPageUncovers)
{
    startAsNewPlayer();
    playFirstLevel();
    guide().say("One page.", false, false);
    game()->setHeld(true);
    // Time for the bubble and its OK button to come into view.
    harness.advance(3000, 50);
    const Sprite* ok = spriteNamed(harness.engine(), "button_pindleOK");
    ASSERT_TRUE(ok && ok->isVisible());
    const platform::Point at{static_cast<int>(ok->getX() + ok->getWidth() / 2),
        static_cast<int>(ok->getY() + static_cast<float>(ok->getHeight()) / 2)};
    // The piece is placed right under the OK's centre, where the double click lands.
    const std::function<bool()> reached = GetParam().place(*game(), at);
    harness.doubleClick(at.x, at.y);
    // Neither click may reach the piece: the first ends the speech, and the second lands where the
    // bubble was.
    EXPECT_FALSE(reached());
    EXPECT_FALSE(guide().hasPages());
    EXPECT_FALSE(game()->isHeld()) << "the level goes on";
}

INSTANTIATE_TEST_SUITE_P(Board, DoubleClickOnTheGuidesOkTest,
    ::testing::Values(
        UnderTheOkCase{"AFallingRecord",
            [](ScreenStandard& game, platform::Point at) {
                Record* free = nullptr;
                for (Record* record : game.fallingRecords())
                    if (!record->getCover())
                        free = record;
                if (!free) {
                    ADD_FAILURE() << "no free record falls";
                    return std::function<bool()>([] { return false; });
                }
                // Moved so that its top-left corner lies 20 pixels above and left of the point,
                // which then falls inside the record.
                free->setPosition(static_cast<float>(at.x) - 20, static_cast<float>(at.y) - 20);
                return std::function<bool()>([free] { return free->isDropping(); });
            }},
        UnderTheOkCase{"ACoverOfThePool",
            [](ScreenStandard& game, platform::Point at) {
                // The pool's first holder is moved under the point; the probe asks whether
                // drag-and-drop picked a holder up.
                RecordHolder* cover = game.poolHolders().front();
                cover->setPosition(static_cast<float>(at.x) - 20, static_cast<float>(at.y) - 20);
                // The probe keeps a reference to the playing screen, which stays on the deck until
                // the test ends.
                return std::function<bool()>(
                    [&game] { return game.getDragAndDrop().getActiveHolder() != nullptr; });
            }}),
    CaseName());

}
