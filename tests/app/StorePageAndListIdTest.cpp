/*
 * Tests how the covers loading checks a custom list id and opens an album's store page, against a
 * scripted album service inside a CoversGame. Each list id case starts its own game with the
 * service misbehaving in a chosen way, then compares the answer as one string. The store page
 * tests check that a well-formed address reaches the desktop, that file, javascript, ftp and
 * control-character addresses are refused and logged, and that service failures are only logged
 * while the game keeps running.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "covers/AWSException.h"
#include "support/CaseName.h"
#include "support/CoversGame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Misbehaviour = AlbumService::Misbehaviour;

// A list id checked against the service: what the add-albums screen asks.
struct ListIdCase {
    std::string name;
    std::string listId;
    // How the service answers the lookup, set before the game starts.
    Misbehaviour misbehaviour;
    // "true", "false" or the message of the AWSException.
    std::string outcome;
};
// Lets gtest name each case by its name rather than dumping its fields.
void PrintTo(const ListIdCase& check, std::ostream* out) { *out << check.name; }

class CustomListIdTest : public ::testing::TestWithParam<ListIdCase> {};

TEST_P(CustomListIdTest, TellsWhetherTheListHasAnAlbum)
{
    CoversGame game;
    game.serviceAlbum("custom", "B0101");
    game.service.addList("MYLIST", {"B0101"});
    game.service.misbehave(GetParam().misbehaviour);
    game.start();
    std::string outcome;
    try {
        // Folds the three possible results (true, false, thrown message) into one string, so each
        // case needs a single expected value.
        outcome = game.app().getCoversLoading().testCustomListId(GetParam().listId) ? "true" : "false";
    } catch (const AWSException& error) {
        outcome = error.what();
    }
    EXPECT_EQ(outcome, GetParam().outcome);
    // Exactly one list lookup per check, even for the empty id.
    EXPECT_EQ(game.listIdsAskedFor(), std::vector<std::string>{GetParam().listId});
    // The error overlay stays hidden because the add-albums screen reports the failure itself.
    EXPECT_FALSE(game.app().getCoversLoading().isWebServiceErrorShown()) << "the screen that asked answers the player";
}

INSTANTIATE_TEST_SUITE_P(Cases, CustomListIdTest,
    ::testing::Values(ListIdCase{"AListWithAnAlbum", "MYLIST", Misbehaviour::none, "true"},
        ListIdCase{"AListTheServiceDoesNotKnow", "NOSUCHLIST", Misbehaviour::none, "false"},
        ListIdCase{"TheEmptyId", "", Misbehaviour::none, "false"},
        ListIdCase{"AListEndingInAnotherElement", "MYLIST", Misbehaviour::lastChildNotListItem, "true"},
        ListIdCase{"TheServiceFails", "MYLIST", Misbehaviour::httpError, "Error while testing custom list ID"},
        ListIdCase{"ASoapFault", "MYLIST", Misbehaviour::soapFault, "Error while testing custom list ID"},
        ListIdCase{"AReplyThatIsNoXml", "MYLIST", Misbehaviour::notXml, "Error while testing custom list ID"}),
    CaseName());

class StorePageTest : public ::testing::Test {
protected:
    // Adds B0001 with the given store page and then starts the game, so it must run once, before
    // any openStorePage call.
    void addAlbum(const std::string& storePage)
    {
        game.service.addAlbum({"B0001", "Artist", "Title", 300, AlbumService::Picture::normal, true, storePage});
        game.start();
    }

    CoversGame game;
};

TEST_F(StorePageTest, TheAlbumsPageGoesToTheDesktopsBrowser)
{
    // The query string, with its ampersand, must reach the browser unchanged.
    addAlbum("https://shop.example/album/B0001?ref=vintra&x=1");
    game.app().getCoversLoading().openStorePage("B0001");
    EXPECT_EQ(game.openedAddresses(), std::vector<std::string>{"https://shop.example/album/B0001?ref=vintra&x=1"});
    EXPECT_EQ(game.itemIdsAskedFor(), std::vector<std::vector<std::string>>{{"B0001"}});
    EXPECT_TRUE(logHas(game.harness.logLines(),
        "Asked the desktop to open the store page https://shop.example/album/B0001?ref=vintra&x=1"));
}

// The address is checked whole before the window goes down; the log shows
// what it held, control characters by their codes.
TEST_F(StorePageTest, AnAddressThatIsNoWebPageIsNotOpened)
{
    // Each address is paired with its logged form, where control characters appear as \x codes.
    const std::vector<std::pair<std::string, std::string>> addresses = {
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"ftp://shop.example/B0001", "ftp://shop.example/B0001"},
        {"https://shop.example/\x07" "B0001\x01", "https://shop.example/\\x07B0001\\x01"},
    };
    for (const auto& [address, logged] : addresses) {
        // Each address gets a fresh game, because the album's store page is set when the service
        // album is added before start.
        CoversGame other;
        other.service.addAlbum({"B0001", "Artist", "Title", 300, AlbumService::Picture::normal, true, address});
        other.start();
        other.app().getCoversLoading().openStorePage("B0001");
        EXPECT_TRUE(other.openedAddresses().empty()) << logged;
        EXPECT_TRUE(logHas(other.harness.logLines(),
            "No store page for B0001: The store page address " + logged + " is not an http or https address."))
            << logged;
    }
}

TEST_F(StorePageTest, AServiceThatFailsLeavesThePlayerInTheGame)
{
    // The store page is empty here because each lookup fails before any address would be read.
    addAlbum("");
    for (Misbehaviour misbehaviour : {Misbehaviour::httpError, Misbehaviour::notXml}) {
        game.service.misbehave(misbehaviour);
        game.app().getCoversLoading().openStorePage("B0001");
    }
    game.service.misbehave(Misbehaviour::none);
    // B0999 is unknown to the service and is logged as an unknown error.
    game.app().getCoversLoading().openStorePage("B0999");
    EXPECT_TRUE(game.openedAddresses().empty());
    const std::vector<std::string> log = game.harness.logLines();
    EXPECT_TRUE(logHasInOrder(log, {"No store page for B0001: Unable to connect to Amazon server.",
        "No store page for B0001: unknown error", "No store page for B0999: unknown error"}));
    // After time has run on, no exit code shows the failures left the game running.
    game.harness.advance(100);
    EXPECT_TRUE(game.harness.exitCodes().empty());
}

}
