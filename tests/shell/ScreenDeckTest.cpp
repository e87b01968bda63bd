#include "shell/ScreenDeck.h"
#include "shell/ScreenHost.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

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
    ~NotedScreen() override { events.push_back(std::string("deleted ") + Name); }

    void show() override
    {
        Screen::show();
        events.push_back(std::string("shown ") + Name);
    }
};

using MenuScreen = NotedScreen<'M'>;
using OtherScreen = NotedScreen<'O'>;

// A host whose main menu is the deck's MenuScreen.
class DeckHost : public ScreenHost {
public:
    void showSplash() override { deck->switchTo<MenuScreen>(); }
    void returnToSplash() override {}
    void retryInternetTest() override {}
    void pauseGame() override {}
    void quit() override {}
    void nextGuidePage() override {}
    void releaseCurrentScreenHold() override {}
    Guide* getPindle() const override { return nullptr; }
    void showLoadingCovers(const std::string&, int, bool, ItemKeys) override {}
    bool testCustomListId(const std::string&) override { return false; }
    void openStorePage(const std::string&) override {}
    void showInventoryDetails() override {}
    void closeInventoryDetails() override {}
    void deleteInventoryDetails() override {}
    void playGame(bool) override {}

    ScreenDeck* deck = nullptr;
};

// Like the loading screen when it has nothing to show: it goes on to the
// main menu while it is being made.
class PassingScreen : public Screen {
public:
    PassingScreen(ScreenHost* application, Engine* engine, PlayerState* player)
        : Screen(application, engine, player)
    {
        application->showSplash();
    }
};

class ScreenDeckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        events.clear();
        host.deck = deck.get();
    }

    EngineHarness harness;
    DeckHost host;
    std::unique_ptr<ScreenDeck> deck = std::make_unique<ScreenDeck>(&host, &harness.engine(), nullptr);
};

TEST_F(ScreenDeckTest, MakesEachKindOnceAndSwitchingShowsIt)
{
    MenuScreen& menu = deck->get<MenuScreen>();
    EXPECT_EQ(&deck->get<MenuScreen>(), &menu);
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
    deck->discard<MenuScreen>();
    EXPECT_EQ(deck->getCurrent(), nullptr);
    EXPECT_EQ(deck->find<MenuScreen>(), nullptr) << "the next one is made anew";
    EXPECT_EQ(events, std::vector<std::string>{"shown M"}) << "not deleted yet";
    deck->deleteDiscarded();
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "deleted M"}));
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
    EXPECT_EQ(deck->getCurrent(), deck->find<MenuScreen>());
    EXPECT_EQ(deck->find<PassingScreen>(), &passing);
}

TEST_F(ScreenDeckTest, ScreensGoInTheReverseOrderOfTheirMaking)
{
    deck->get<OtherScreen>();
    deck->switchTo<MenuScreen>();
    deck.reset();
    EXPECT_EQ(events, (std::vector<std::string>{"shown M", "deleted M", "deleted O"}));
}

}
