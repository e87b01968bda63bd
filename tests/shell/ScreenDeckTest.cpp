/*
 * Exercises the screen deck, which makes at most one screen of each kind in its first place and
 * one in a separate second place. It switches the current screen among them, opens screens over
 * others, and holds discarded screens and objects until deleteDiscarded is called. Test screens
 * record showing and deletion in the shared events list, so each test can read the order in which
 * things happened. DeckHost lets screens reach the deck again: its main-menu request switches the
 * deck to MenuScreen, and its deferred deletions go to the deck's discard list. Its deck pointer
 * must therefore be set before any screen is made.
 */
#include "shell/Roles.h"
#include "shell/ScreenDeck.h"
#include "support/EngineHarness.h"
#include "support/IdleScreenHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the screens of these tests went through, in order.
std::vector<std::string> events;

// A screen that notes when it is shown and when it goes.
template <char Name>
class NotedScreen : public Screen {
public:
    NotedScreen(ScreenHost* application, Engine* engine, PlayerState* player)
        : Screen(application, engine, player)
    {
    }
    // Recording here lets the tests tell a deferred deletion from an immediate one and see the
    // order in which screens go.
    ~NotedScreen() override { events.push_back(std::string("deleted ") + Name); }

    void show() override
    {
        Screen::show();
        events.push_back(std::string("shown ") + Name);
    }
};

using MenuScreen = NotedScreen<'M'>;
using OtherScreen = NotedScreen<'O'>;
using OverlayScreen = NotedScreen<'V'>;

// A screen made with more than the host, the engine and the player state.
class TitledScreen : public Screen {
public:
    // The extra arguments reach this constructor only when the deck makes the screen; a later get
    // or switchTo with other arguments returns the existing one unchanged.
    TitledScreen(ScreenHost* application, Engine* engine, PlayerState* player, std::string title, int number)
        : Screen(application, engine, player)
        , title(std::move(title))
        , number(number)
    {
    }

    std::string title;
    int number;
};

// A host whose main menu is the deck's MenuScreen.
class DeckHost : public IdleScreenHost {
public:
    void showSplash() override { deck->switchTo<MenuScreen>(); }
    // Ownership passes to the deck, which keeps the object alive until deleteDiscarded.
    void deleteAfterPass(std::shared_ptr<void> closed) override { deck->discardObject(std::move(closed)); }

    ScreenDeck* deck = nullptr;
};

// Like the loading screen when it has nothing to show: it goes on to the
// main menu while it is being made.
class PassingScreen : public Screen {
public:
    PassingScreen(Roles<MenuFlow> roles, Engine* engine, PlayerState* player)
        : Screen(roles, engine, player)
    {
        // The deck is still in the middle of making this screen when the switch to MenuScreen
        // happens; the test checks that it is stored anyway.
        roles.get<MenuFlow>().showSplash();
    }
};

// A screen that names only the menus' role, and asks through it for the
// main menu.
class MenuAsker : public Screen {
public:
    MenuAsker(Roles<MenuFlow> roles, Engine* engine, PlayerState* player)
        : Screen(roles, engine, player)
        , menuFlow(roles.get<MenuFlow>())
    {
    }

    void askForMainMenu() { menuFlow.showSplash(); }

private:
    // This is a reference into the roles the deck was given, so whatever plays MenuFlow must
    // outlive this screen.
    MenuFlow& menuFlow;
};

class ScreenDeckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // events is shared by every test, so it is emptied first.
        events.clear();
        host.deck = deck.get();
    }

    EngineHarness harness;
    DeckHost host;
    // Members are built in order, so the harness and host exist before the deck that points at
    // them, and they outlive it.
    std::unique_ptr<ScreenDeck> deck = std::make_unique<ScreenDeck>(&host, &harness.engine(), nullptr);
};

TEST_F(ScreenDeckTest, MakesEachKindOnceAndSwitchingShowsIt)
{
    MenuScreen& menu = deck->get<MenuScreen>();
    EXPECT_EQ(&deck->get<MenuScreen>(), &menu);
    // get makes the screen but neither shows it nor makes it current.
    EXPECT_EQ(deck->getCurrent(), nullptr) << "made, not yet current";
    EXPECT_EQ(deck->find<OtherScreen>(), nullptr);

    EXPECT_EQ(&deck->switchTo<MenuScreen>(), &menu);
    EXPECT_EQ(deck->getCurrent(), &menu);
    deck->switchTo<OtherScreen>();
    EXPECT_EQ(deck->getCurrent(), deck->find<OtherScreen>());
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "shown O"}));
}

TEST_F(ScreenDeckTest, ADiscardedScreenLivesUntilTheEndOfThePass)
{
    deck->switchTo<MenuScreen>();
    // discard takes the screen out of the deck at once but deletes it only at deleteDiscarded.
    deck->discard<MenuScreen>();
    EXPECT_EQ(deck->getCurrent(), nullptr);
    EXPECT_EQ(deck->find<MenuScreen>(), nullptr) << "the next one is made anew";
    EXPECT_EQ(events, std::vector<std::string>{"shown M"}) << "not deleted yet";
    deck->deleteDiscarded();
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "deleted M"}));
}

TEST_F(ScreenDeckTest, ADiscardedObjectLivesUntilTheEndOfThePass)
{
    struct Noted {
        ~Noted() { events.push_back("deleted object"); }
    };
    host.deleteAfterPass(std::make_unique<Noted>());
    EXPECT_TRUE(events.empty());
    deck->deleteDiscarded();
    EXPECT_EQ(events, std::vector<std::string>{"deleted object"});
}

TEST_F(ScreenDeckTest, ARemovedScreenGoesAtOnce)
{
    deck->switchTo<MenuScreen>();
    deck->get<OtherScreen>();
    deck->remove<OtherScreen>();
    EXPECT_EQ(deck->getCurrent(), deck->find<MenuScreen>()) << "another screen stays current";
    deck->remove<MenuScreen>();
    EXPECT_EQ(deck->getCurrent(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "deleted O", "deleted M"}));
    deck->remove<MenuScreen>();
}

TEST_F(ScreenDeckTest, AScreenMaySwitchToAnotherWhileItIsMade)
{
    PassingScreen& passing = deck->get<PassingScreen>();
    // Making PassingScreen switched the deck to MenuScreen, which stays current even though get
    // returns the passing screen.
    EXPECT_EQ(deck->getCurrent(), deck->find<MenuScreen>());
    EXPECT_EQ(deck->find<PassingScreen>(), &passing);
}

// Those who play the roles may keep the deck: the roles come once they
// are made, and no screen is made without them.
TEST_F(ScreenDeckTest, TheRolesMayComeAfterTheDeckButBeforeItsFirstScreen)
{
    ScreenDeck late(&harness.engine(), nullptr);
    // Without roles the deck throws before constructing anything, so no event is noted.
    EXPECT_THROW(late.get<MenuScreen>(), std::logic_error);
    EXPECT_TRUE(events.empty());

    late.setRoles(&host);
    late.get<MenuAsker>().askForMainMenu();
    // The request goes through the host, which switches the fixture's deck rather than late, so
    // deck is the one checked here.
    EXPECT_EQ(deck->getCurrent(), deck->find<MenuScreen>()) << "the host's main menu, asked through the role";
}

TEST_F(ScreenDeckTest, MakesAScreenWithItsOwnArgumentsOnlyOnce)
{
    TitledScreen& first = deck->switchTo<TitledScreen>("first", 1);
    EXPECT_EQ(first.title, "first");
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(&deck->get<TitledScreen>("second", 2), &first) << "the screen there is kept";
    EXPECT_EQ(first.title, "first");
}

TEST_F(ScreenDeckTest, AScreenOpenedOverAnotherHandsBackToItWithoutShowingIt)
{
    deck->switchTo<MenuScreen>();
    OverlayScreen& overlay = deck->openOver<OverlayScreen>();
    EXPECT_EQ(deck->getCurrent(), &overlay);
    // Closing hands back to MenuScreen without calling its show again, and the overlay is only
    // discarded, to be deleted at deleteDiscarded.
    deck->closeOver<OverlayScreen>();
    EXPECT_EQ(deck->getCurrent(), deck->find<MenuScreen>());
    EXPECT_EQ(deck->find<OverlayScreen>(), nullptr);
    deck->deleteDiscarded();
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "deleted V"})) << "shown neither on opening nor on return";
}

TEST_F(ScreenDeckTest, OpeningAgainMakesANewScreenThatStillHandsBackToTheFirstOneBeneath)
{
    deck->switchTo<MenuScreen>();
    const OverlayScreen* first = &deck->openOver<OverlayScreen>();
    // Opening while one is open discards the first overlay and makes a new one, and the screen
    // beneath stays MenuScreen, not the first overlay.
    const OverlayScreen* second = &deck->openOver<OverlayScreen>();
    EXPECT_EQ(deck->getCurrent(), second);
    EXPECT_NE(deck->find<OverlayScreen>(), first) << "a new one";
    deck->deleteDiscarded();
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "deleted V"})) << "the first one went";
    deck->closeOver<OverlayScreen>();
    EXPECT_EQ(deck->getCurrent(), deck->find<MenuScreen>());
}

TEST_F(ScreenDeckTest, AScreenBeneathThatWentIsNotReturnedTo)
{
    deck->switchTo<MenuScreen>();
    deck->openOver<OverlayScreen>();
    deck->remove<MenuScreen>();
    // MenuScreen went while it was covered, so there is nothing to return to and no screen is
    // current.
    deck->closeOver<OverlayScreen>();
    EXPECT_EQ(deck->getCurrent(), nullptr);
}

TEST_F(ScreenDeckTest, ScreensGoInTheReverseOrderOfTheirMaking)
{
    deck->get<OtherScreen>();
    deck->switchTo<MenuScreen>();
    deck->switchToSecond<OtherScreen>();
    deck.reset();
    // The first OtherScreen was made, then MenuScreen, then the second OtherScreen, so resetting
    // the deck deletes the second O, then M, then the first O.
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "shown O", "deleted O", "deleted M", "deleted O"}))
        << "the second screen first";
}

// As the level of singles' playing screen beside the game's.
TEST_F(ScreenDeckTest, ASecondScreenOfAKindIsKeptApartFromTheFirst)
{
    TitledScreen& first = deck->switchTo<TitledScreen>("first", 0);
    EXPECT_EQ(deck->findSecond<TitledScreen>(), nullptr);
    TitledScreen& second = deck->switchToSecond<TitledScreen>("second", 3);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.title, "second");
    EXPECT_EQ(second.number, 3);
    EXPECT_EQ(deck->getCurrent(), &second);
    EXPECT_EQ(deck->find<TitledScreen>(), &first);
    EXPECT_EQ(deck->findSecond<TitledScreen>(), &second);
    EXPECT_EQ(deck->findSecond<MenuScreen>(), nullptr) << "of another kind";

    // The first place already holds a TitledScreen, so "unused" and 1 are ignored and the first
    // one becomes current again.
    deck->switchTo<TitledScreen>("unused", 1);
    EXPECT_EQ(deck->getCurrent(), &first);
    EXPECT_EQ(&deck->switchToSecond<TitledScreen>("third", 4), &second) << "the one there is kept";
    EXPECT_EQ(deck->getCurrent(), &second);
}

TEST_F(ScreenDeckTest, ADiscardedSecondScreenLivesUntilTheEndOfThePass)
{
    deck->switchTo<MenuScreen>();
    deck->switchToSecond<OtherScreen>();
    deck->openOver<OverlayScreen>();
    deck->discardSecond();
    EXPECT_EQ(deck->findSecond<OtherScreen>(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "shown O"})) << "not deleted yet";
    deck->closeOver<OverlayScreen>();
    // The second screen beneath the overlay was discarded, so closing leaves nothing current.
    EXPECT_EQ(deck->getCurrent(), nullptr) << "the screen beneath went";
    deck->deleteDiscarded();
    // Deletion follows the order of discarding: the second screen at discardSecond, then the
    // overlay at closeOver.
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "shown O", "deleted O", "deleted V"}));
    deck->discardSecond();
    EXPECT_NE(deck->find<MenuScreen>(), nullptr) << "discarding no second screen leaves the others";
}

}
