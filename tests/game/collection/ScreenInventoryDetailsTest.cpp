#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "game/pieces/Cover.h"
#include "game/collection/ScreenInventory.h"
#include "game/collection/ScreenInventoryDetails.h"
#include "menus/ScreenSplash.h"
#include "shell/ScreenDeck.h"
#include "support/CaseName.h"
#include "support/CoversGame.h"
#include "support/JpegFiles.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Misbehaviour = AlbumService::Misbehaviour;

// Where the game's data puts the page's parts.
constexpr int previousX = 94;
constexpr int nextX = 579;
constexpr int pageButtonsY = 526;
constexpr int buyX = 790;
constexpr int buyY = 474;
constexpr int backX = 180;
constexpr int backY = 726;
// The error dialog's Retry button, drawn over the page.
constexpr int retryX = 400;
constexpr int retryY = 550;

// Pads the number to four digits after "B": 7 gives "B0007" and 10 gives "B0010".
std::string asinOf(int number)
{
    const std::string digits = std::to_string(number);
    return "B" + std::string(4 - digits.size(), '0') + digits;
}

class ScreenInventoryDetailsTest : public ::testing::Test {
protected:
    // Albums B0001 to B000n of the service, in rock.
    std::vector<std::string> serviceAlbums(int count)
    {
        std::vector<std::string> keys;
        for (int number = 1; number <= count; ++number)
            keys.push_back(game.serviceAlbum("rock", asinOf(number)));
        return keys;
    }

    // The collection must be in place before the game starts.
    void startWith(const std::vector<std::string>& collection)
    {
        game.collect(collection);
        game.start();
    }

    void open()
    {
        // Asks the application for the page inside one game pass, in the same way the other tests
        // here make screen changes.
        game.inPass([this] { game.app().showInventoryDetails(); });
    }

    // nullptr while the deck holds no details screen, for example once the back fade has finished.
    ScreenInventoryDetails* details() { return game.app().getScreenDeck().find<ScreenInventoryDetails>(); }

    std::vector<std::string> artistsShown()
    {
        std::vector<std::string> artists;
        for (const auto& cover : details()->pageCovers())
            artists.push_back(cover->artist());
        return artists;
    }

    void clickCover(int position)
    {
        // Clicks the middle of a cover place. There are 4 places per row, 142 px apart from x =
        // 66, and rows are 172 px apart from y = 148; 57 px more reaches the centre. Position 5
        // gives (265, 377).
        game.harness.click(66 + 142 * (position % 4) + 57, 148 + 172 * (position / 4) + 57);
    }

    bool visible(const std::string& name)
    {
        // False when no entry has that name.
        const Scene scene = game.harness.scene();
        const SceneEntry* entry = scene.find(name);
        return entry && entry->visible;
    }

    CoversGame game;
};

TEST_F(ScreenInventoryDetailsTest, AnEmptyCollectionShowsAnEmptyPage)
{
    startWith({});
    open();
    ASSERT_NE(details(), nullptr);
    EXPECT_EQ(game.app().getScreenDeck().getCurrent(), details());
    EXPECT_TRUE(details()->pageCovers().empty());
    EXPECT_FALSE(visible("cover_halo"));
    EXPECT_FALSE(visible("button_inventory_previous"));
    EXPECT_FALSE(visible("button_inventory_next"));
    EXPECT_TRUE(game.service.requests().empty()) << "no albums, nothing to ask for";
    EXPECT_EQ(game.spriteCount("loadingCoversBg"), 0);
}

TEST_F(ScreenInventoryDetailsTest, APageFetchesItsEightAlbumsByItemKeyInTheCollectionsOrder)
{
    std::vector<std::string> keys = serviceAlbums(6);
    // Keys from other genres. The checks below show that the collection is read in genre order
    // (classical, jazz, rock, techno), which pushes the techno album onto the second page.
    keys.push_back(game.serviceAlbum("jazz", "A0007"));
    keys.push_back(game.serviceAlbum("classical", "Z0008"));
    keys.push_back(game.serviceAlbum("techno", "A0009"));
    startWith(keys);
    open();
    const std::vector<std::vector<std::string>> expected = {
        {"Z0008", "A0007", "B0001", "B0002", "B0003", "B0004", "B0005", "B0006"}};
    EXPECT_EQ(game.itemIdsAskedFor(), expected) << "classical, jazz, rock; techno is on the next page";
    EXPECT_EQ(artistsShown(), (std::vector<std::string>{"Artist Z0008", "Artist A0007", "Artist B0001",
                                  "Artist B0002", "Artist B0003", "Artist B0004", "Artist B0005", "Artist B0006"}));
    // Downloaded covers are saved as "<artist> - <title> - <id>.jpg" in the genre's folder. No
    // techno folder is made, because that album was not on the page.
    EXPECT_TRUE(std::filesystem::exists(game.harness.saveFolder() + "covers/static/jazz/Artist A0007 - Title A0007 - "
                                                                    "A0007.jpg"));
    EXPECT_FALSE(std::filesystem::exists(game.harness.saveFolder() + "covers/static/techno"));
    EXPECT_EQ(details()->getSelectedCover(), details()->pageCovers().front().get()) << "the first is selected";
}

TEST_F(ScreenInventoryDetailsTest, TheCoversLieInTwoRowsOfFour)
{
    startWith(serviceAlbums(6));
    open();
    const auto& covers = details()->pageCovers();
    ASSERT_EQ(covers.size(), 6u);
    // Two rows of four, starting at (66, 148), 142 px apart across and 172 px apart down.
    const std::vector<std::pair<float, float>> expected = {{66, 148}, {208, 148}, {350, 148}, {492, 148}, {66, 320},
        {208, 320}};
    for (std::size_t i = 0; i < covers.size(); ++i)
        EXPECT_EQ(std::make_pair(covers[i]->getX(), covers[i]->getY()), expected[i]) << i;
    const Scene scene = game.harness.scene();
    // The halo sits one pixel above and to the left of the selected cover.
    EXPECT_EQ(scene.find("cover_halo")->x, 65);
    EXPECT_EQ(scene.find("cover_halo")->y, 147);
}

// The page buttons, clicked in turn over a collection of some albums.
struct PagingCase {
    std::string name;
    int albums;
    std::vector<std::string> clicks;
    // Index in the collection of the page's first album, which moves in steps of eight.
    int firstIndex;
    std::size_t covers;
    bool previousShown;
    bool nextShown;
    // The number of item-lookup requests made so far; each page loaded asks once.
    std::size_t lookups;
};
void PrintTo(const PagingCase& paging, std::ostream* out) { *out << paging.name; }

class PagingTest : public ScreenInventoryDetailsTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, ThePageButtonsMoveEightAlbumsAtATime)
{
    startWith(serviceAlbums(GetParam().albums));
    open();
    for (const std::string& button : GetParam().clicks)
        game.harness.click(button == "next" ? nextX : previousX, pageButtonsY);
    EXPECT_EQ(details()->getFirstIndex(), GetParam().firstIndex);
    EXPECT_EQ(details()->pageCovers().size(), GetParam().covers);
    EXPECT_EQ(visible("button_inventory_previous"), GetParam().previousShown);
    EXPECT_EQ(visible("button_inventory_next"), GetParam().nextShown);
    EXPECT_EQ(game.itemIdsAskedFor().size(), GetParam().lookups);
    EXPECT_FALSE(game.app().getCoversLoading().isWebServiceErrorShown());
}

// For example, 17 albums with next, next give index 16 with one cover and three lookups. Previous
// then goes back to 8 and makes a fourth lookup, because a page is fetched again each time it is
// shown.
INSTANTIATE_TEST_SUITE_P(Cases, PagingTest,
    ::testing::Values(PagingCase{"EightAlbumsAreOnePage", 8, {}, 0, 8, false, false, 1},
        PagingCase{"NextOnTheOnlyPageDoesNothing", 8, {"next"}, 0, 8, false, false, 1},
        PagingCase{"TheNinthAlbumIsOnTheSecondPage", 9, {"next"}, 8, 1, true, false, 2},
        PagingCase{"NextOnTheLastPageStays", 9, {"next", "next"}, 8, 1, true, false, 2},
        PagingCase{"PreviousIsNotThereOnTheFirstPage", 9, {"previous"}, 0, 8, false, true, 1},
        PagingCase{"PreviousGoesBackEight", 17, {"next", "next", "previous"}, 8, 8, true, true, 4},
        PagingCase{"TheThirdPage", 17, {"next", "next"}, 16, 1, true, false, 3}),
    CaseName());

TEST_F(ScreenInventoryDetailsTest, PreviousFromTheFirstPageLoadsItAgain)
{
    startWith(serviceAlbums(3));
    open();
    // Called directly, since the previous button is hidden on the first page. It still rebuilds
    // the page, which makes a second lookup.
    game.inPass([this] { details()->previousPage(); });
    EXPECT_EQ(details()->getFirstIndex(), 0);
    EXPECT_EQ(details()->pageCovers().size(), 3u);
    EXPECT_EQ(game.itemIdsAskedFor().size(), 2u);
}

TEST_F(ScreenInventoryDetailsTest, AlbumsWithoutACoverFileGiveTheirPlaceToTheNext)
{
    std::vector<std::string> keys;
    // A saved key whose genre would lead out of the cover cache.
    keys.push_back(game.serviceAlbum("../escape", "B0000"));
    for (int number : {1, 3, 4, 6, 7})
        keys.push_back(game.serviceAlbum("rock", asinOf(number)));
    // Unknown to the service: no cover can be had.
    for (int number : {2, 5})
        keys.push_back("rock: Artist " + asinOf(number) + " - Title " + asinOf(number) + " - " + asinOf(number));
    // Beyond the eight asked for, but in the cache already.
    for (int number : {8, 9, 10}) {
        const std::string name = "Artist " + asinOf(number) + " - Title " + asinOf(number) + " - " + asinOf(number);
        keys.push_back("rock: " + name);
        std::filesystem::create_directories(game.harness.saveFolder() + "covers/static/rock");
        std::ofstream(game.harness.saveFolder() + "covers/static/rock/" + name + ".jpg", std::ios::binary)
            << jpegImage(115, 115);
    }
    startWith(keys);
    open();
    // The first eight keys are asked for, in order. B0000 gets no file, and B0002 and B0005 are
    // unknown to the service. The five good covers leave three places, which go to B0008–B0010
    // from the cache without a request.
    EXPECT_EQ(game.itemIdsAskedFor(), (std::vector<std::vector<std::string>>{
                                          {"B0000", "B0001", "B0002", "B0003", "B0004", "B0005", "B0006", "B0007"}}));
    EXPECT_EQ(artistsShown(), (std::vector<std::string>{"Artist B0001", "Artist B0003", "Artist B0004",
                                  "Artist B0006", "Artist B0007", "Artist B0008", "Artist B0009", "Artist B0010"}));
    EXPECT_TRUE(visible("button_inventory_next")) << "first index 0 + 8 is below 11 albums";
    // Nothing is written outside covers/static for the "../escape" genre.
    EXPECT_FALSE(std::filesystem::exists(game.harness.saveFolder() + "covers/escape"));
    EXPECT_FALSE(std::filesystem::exists(game.harness.saveFolder() + "escape"));
}

TEST_F(ScreenInventoryDetailsTest, AClickedCoverShowsItsArtistAndAlbumAndBuyOpensItsStorePage)
{
    // Albums whose covers are already in the cache, so the page needs no request to show them.
    startWith({game.cachedAlbum("jazz", 0), game.cachedAlbum("jazz", 1), game.cachedAlbum("jazz", 2)});
    open();
    const Cover& third = *details()->pageCovers().at(2);
    clickCover(2);
    EXPECT_EQ(details()->getSelectedCover(), &third);
    const Scene scene = game.harness.scene();
    // The halo follows the clicked cover.
    EXPECT_EQ(scene.find("cover_halo")->x, third.getX() - 1);
    EXPECT_TRUE(scene.find("cover_halo")->visible);
    const std::vector<std::string> texts = scene.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), third.artist()), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), third.album()), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Marlowe"), texts.end()) << "under the panel's COLLECTION OF";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Marlowe's"), texts.end());

    game.harness.click(buyX, buyY);
    // The store address is built from the service's endpoint and the selected cover's third field.
    EXPECT_EQ(game.openedAddresses(),
        std::vector<std::string>{"http://" + game.service.endpoint() + "/store/" + third.thirdField()});
}

TEST_F(ScreenInventoryDetailsTest, BackFadesThePageOutAndTheNextOpeningStartsAfresh)
{
    startWith(serviceAlbums(9));
    open();
    game.harness.click(nextX, pageButtonsY);
    ASSERT_EQ(details()->getFirstIndex(), 8);
    game.harness.click(backX, backY);
    ASSERT_NE(details(), nullptr) << "while it fades";
    // 2000 ms is enough for the fade, after which the screen and all of its sprites are gone.
    game.harness.advance(2000);
    EXPECT_EQ(details(), nullptr);
    EXPECT_EQ(game.spriteCount("inventoryDetailsBackground"), 0);
    EXPECT_EQ(game.spriteCount("label"), 0) << "the covers went with it";
    EXPECT_EQ(game.spriteCount("button_buy"), 0);

    open();
    // Opening the page again starts at the first page, not at the page that was shown before.
    EXPECT_EQ(details()->getFirstIndex(), 0);
    EXPECT_EQ(details()->pageCovers().size(), 8u);
}

TEST_F(ScreenInventoryDetailsTest, TheErrorDialogTakesAllInputAndRetryBuildsTheFailedPage)
{
    startWith(serviceAlbums(9));
    open();
    // The failure is set before next is clicked, so the second page's request fails and the first
    // page's covers stay.
    game.service.misbehave(Misbehaviour::httpError);
    game.harness.click(nextX, pageButtonsY);
    ASSERT_TRUE(game.app().getCoversLoading().isWebServiceErrorShown());
    EXPECT_EQ(artistsShown().front(), "Artist B0001") << "the page is not built yet";

    // The cover click, back and previous are all taken by the dialog: the selection stays on the
    // first cover, the page stays open, and no third lookup is made.
    clickCover(3);
    game.harness.click(backX, backY);
    game.harness.click(previousX, pageButtonsY);
    game.harness.advance(1000);
    EXPECT_EQ(details()->getSelectedCover(), details()->pageCovers().front().get());
    EXPECT_NE(details(), nullptr) << "back did not close it";
    EXPECT_EQ(game.itemIdsAskedFor().size(), 2u);

    game.service.misbehave(Misbehaviour::none);
    // Retry repeats only the failed request, for B0009, and then builds the second page.
    game.harness.click(retryX, retryY);
    EXPECT_FALSE(game.app().getCoversLoading().isWebServiceErrorShown());
    const std::vector<std::vector<std::string>> lookups = game.itemIdsAskedFor();
    ASSERT_EQ(lookups.size(), 3u);
    EXPECT_EQ(lookups[2], lookups[1]) << "exactly the failed request";
    EXPECT_EQ(lookups[2], std::vector<std::string>{"B0009"});
    EXPECT_EQ(artistsShown(), std::vector<std::string>{"Artist B0009"});
    EXPECT_TRUE(visible("button_inventory_previous"));
    EXPECT_FALSE(visible("button_inventory_next"));
    game.harness.click(previousX, pageButtonsY);
    EXPECT_EQ(details()->getFirstIndex(), 0) << "the page takes input again";
}

// The shipped game, its inventory screen up between levels.
TEST(ScreenInventoryDetailsOverTheInventoryTest, TheInventoryScreenGivesWayAndComesBack)
{
    // The shipped game data, not the test data.
    ApplicationHarness harness;
    harness.useShippedData({});
    harness.start();
    harness.advance(500, 50);
    ScreenDeck& screens = harness.application().getScreenDeck();
    ScreenInventory* inventory = nullptr;
    // Screen switches are made from zero-delay timers, so they happen inside the engine's own
    // updates.
    harness.engine().addTimer(0, false, [&] { inventory = &screens.switchTo<ScreenInventory>(); });
    harness.advance(1000, 50);
    ASSERT_NE(inventory, nullptr);

    harness.engine().addTimer(0, false, [&harness] { harness.application().showInventoryDetails(); });
    harness.advance(2000, 50);
    EXPECT_EQ(screens.getCurrent(), screens.find<ScreenInventoryDetails>());
    EXPECT_FALSE(inventory->isShown()) << "faded out";

    harness.click(backX, backY);
    // Back makes the inventory screen current at once, while the details page fades out.
    EXPECT_EQ(screens.getCurrent(), inventory) << "at once";
    harness.advance(2000, 50);
    EXPECT_EQ(screens.find<ScreenInventoryDetails>(), nullptr);
    EXPECT_TRUE(inventory->isShown());
}

TEST(ScreenInventoryDetailsKeysTest, KeysReachThePageOnlyWithoutTheErrorDialog)
{
    // The cheat_keys property turns on the page's Q key, which quits the game.
    CoversGame game(ApplicationHarness::Entries{{"cheat_keys", "1"}});
    game.collect({game.serviceAlbum("rock", "B0001")});
    game.start();
    game.service.misbehave(Misbehaviour::httpError);
    game.inPass([&game] { game.app().showInventoryDetails(); });
    ASSERT_TRUE(game.app().getCoversLoading().isWebServiceErrorShown());
    // While the dialog is up, Q does not reach the page, so the game does not quit.
    game.harness.typeText("q");
    game.harness.advance(50);
    EXPECT_TRUE(game.harness.exitCodes().empty());

    game.service.misbehave(Misbehaviour::none);
    game.harness.click(retryX, retryY);
    game.harness.typeText("q");
    game.harness.advance(50);
    EXPECT_FALSE(game.harness.exitCodes().empty()) << "the page's own Q";
}

TEST_F(ScreenInventoryDetailsTest, ScreenshotsOfThePageTheOverlayAndTheErrorDialog)
{
    std::vector<std::string> keys;
    for (const char* genre : {"jazz", "rock", "reggae", "classical"}) {
        keys.push_back(game.cachedAlbum(genre, 3));
        keys.push_back(game.cachedAlbum(genre, 7));
    }
    keys.push_back(game.cachedAlbum("disco", 1));
    // The custom genre's album is only on the service, under the list MYLIST, for the loading
    // screenshot.
    game.serviceAlbum("custom", "B0101");
    game.service.addList("MYLIST", {"B0101"});
    startWith(keys);
    game.app().getInventory()->setCustomListId("MYLIST");
    // A player comes from the inventory screen, which the page replaces;
    // the main menu went when Play was pressed.
    game.inPass([this] {
        // The splash screen is hidden first, as when the player has already pressed Play.
        game.app().getScreenDeck().get<ScreenSplash>().hide();
        game.app().getGameFlow().showInventory(false, false, false);
    });
    game.harness.advance(1000);
    open();
    clickCover(5);
    game.harness.advance(1000);
    const std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(savePng(folder / "inventory_details.png", game.harness.frame())) << "for a person to look at";

    platform::Image loading;
    game.inPass([&] {
        // The loading overlay is shown at 2 of 5, and the frame is captured in the same pass.
        game.app().getCoversLoading().showLoadingCovers("custom", 0, false, std::nullopt);
        game.app().getCoversLoading().startLoadingProgress(5);
        game.app().getCoversLoading().advanceLoadingProgress();
        game.app().getCoversLoading().advanceLoadingProgress();
        loading = game.harness.frame();
    });
    EXPECT_TRUE(savePng(folder / "loading_covers.png", loading));

    game.service.misbehave(Misbehaviour::httpError);
    game.harness.click(nextX, pageButtonsY);
    // The mouse rests over Retry, so the screenshot shows the button under the pointer.
    game.harness.moveMouse(retryX, retryY);
    game.harness.advance(100);
    EXPECT_TRUE(savePng(folder / "web_service_error.png", game.harness.frame()));
}

}
