#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "game/play/ScreenStandard.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "shell/ScreenDeck.h"
#include "support/CaseName.h"
#include "support/CoversGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>

// The game against an album service that misbehaves: whatever it does, the
// player is never held, and ends up at the service error dialog (Retry and
// Quit), in a level, or out of the game when he closes it.
namespace {

using Picture = AlbumService::Picture;

// Where the game's data puts the error dialog's Retry button.
constexpr int retryX = 400;
constexpr int buttonsY = 550;

std::size_t pictureRequests(const AlbumService& service)
{
    std::size_t count = 0;
    for (const std::string& line : service.requestLines())
        count += line.rfind("GET /pictures/", 0) == 0 ? 1 : 0;
    return count;
}

class MisbehavingServiceTest : public ::testing::Test {
protected:
    explicit MisbehavingServiceTest(const ApplicationHarness::Entries& properties = {})
        : game(properties)
    {
    }

    void addRockList(Picture picture = Picture::normal)
    {
        std::vector<std::string> asins;
        for (const char* asin : {"B0001", "B0002", "B0003", "B0004", "B0005"}) {
            game.service.addAlbum({asin, "Artist", std::string("Title ") + asin, 300, picture, true, ""});
            asins.push_back(asin);
        }
        game.service.addList("ROCKLIST", asins);
    }

    // As the playing screen asks for a level's covers.
    void loadRock()
    {
        game.inPass([this] { game.app().getCoversLoading().showLoadingCovers("rock", 0, true, std::nullopt); });
    }

    ::testing::AssertionResult showsTheServiceDialog()
    {
        if (!game.app().getCoversLoading().isWebServiceErrorShown())
            return ::testing::AssertionFailure() << "no service dialog";
        if (game.spriteCount("button_errorRetry") != 1 || game.spriteCount("button_errorQuit") != 1)
            return ::testing::AssertionFailure() << "the dialog lacks Retry or Quit";
        if (!game.harness.exitCodes().empty())
            return ::testing::AssertionFailure() << "the game ended";
        return ::testing::AssertionSuccess();
    }

    CoversGame game;
};

class SlowServiceTest : public MisbehavingServiceTest {
protected:
    SlowServiceTest()
        : MisbehavingServiceTest({{"aws_fetchDeadline_ms", "10000"}})
    {
    }
};

// Each picture takes four seconds of the game's clock; a fetch may take ten.
// A slow service is no broken one: the game plays with the covers that came
// in time.
TEST_F(SlowServiceTest, AFetchPastItsTimePlaysWithTheCoversStored)
{
    addRockList();
    game.start();
    game.service.beforeEachPicture([](const std::string&) { platform::Clock::advance(4000); });
    loadRock();
    EXPECT_FALSE(game.app().getCoversLoading().isWebServiceErrorShown());
    EXPECT_TRUE(game.harness.exitCodes().empty());
    EXPECT_EQ(pictureRequests(game.service), 3u);
    EXPECT_TRUE(logHas(game.harness.logLines(), "The covers took longer than 10000 ms to arrive. Nothing more is "
                                                "fetched; the game plays with the covers stored."));
}

// Nothing came in time: the service dialog, whose Retry gets the rest.
TEST_F(SlowServiceTest, AFetchPastItsTimeWithNothingStoredEndsInTheServiceDialog)
{
    addRockList();
    game.start();
    game.service.beforeEachPicture([](const std::string&) { platform::Clock::advance(11000); });
    loadRock();
    EXPECT_TRUE(showsTheServiceDialog());
    EXPECT_TRUE(logHas(game.harness.logLines(), "Unable to download AWS data:An error occurred while contacting "
                                                "Amazon Web Services: The covers took longer than 10000 ms to arrive."));
    EXPECT_EQ(pictureRequests(game.service), 1u);

    game.service.beforeEachPicture({});
    game.harness.click(retryX, buttonsY);
    EXPECT_FALSE(game.app().getCoversLoading().isWebServiceErrorShown()) << "Retry gets the rest";
}

// A returning player's Play fetches his own list and then the rare
// records' under one overlay: one wait, one time limit for both (three
// seconds a picture here, ten for the Play).
TEST_F(SlowServiceTest, AReturningPlayersPlayWaitsOneTimeForBothLists)
{
    for (const char* asin : {"B0001", "B0002"})
        game.serviceAlbum("custom", asin);
    game.service.addList("MYLIST", {"B0001", "B0002"});
    for (const char* asin : {"R0001", "R0002", "R0003"})
        game.serviceAlbum("rare", asin);
    game.service.addList("RARELIST", {"R0001", "R0002", "R0003"});
    game.start();
    game.app().getInventory()->setCustomListId("MYLIST");
    game.service.beforeEachPicture([](const std::string&) { platform::Clock::advance(3000); });
    game.inPass([this] { game.app().getCoversLoading().requestPlayersCovers(); });
    EXPECT_FALSE(game.app().getCoversLoading().isWebServiceErrorShown());
    EXPECT_EQ(pictureRequests(game.service), 4u) << "the rare records had what the own list left";
}

TEST_F(MisbehavingServiceTest, AListOfNothingButEmptyItemsEndsInTheServiceDialog)
{
    game.service.answerListsWithEmptyItems(5000);
    game.start();
    loadRock();
    EXPECT_TRUE(showsTheServiceDialog());
}

// A frame waits for the display's refresh: the bar is drawn no more often,
// so albums that fail at once cost no frame each (5000 of them once took 92
// seconds).
TEST_F(MisbehavingServiceTest, TheBarIsDrawnOnceARefreshAtMost)
{
    game.serviceAlbum("custom", "B0101");
    game.service.addList("MYLIST", {"B0101"});
    game.start();
    game.app().getInventory()->setCustomListId("MYLIST");
    // Near the end of the bar (342, 403; 340 by 28 pixels).
    const int nearTheEnd = 342 + 320;
    const int middle = 403 + 14;
    std::uint32_t before = 0;
    std::uint32_t atOnce = 0;
    std::uint32_t aRefreshLater = 0;
    game.inPass([&] {
        // The overlay stays up after the player's own list.
        game.app().getCoversLoading().showLoadingCovers("custom", 0, false, std::nullopt);
        game.app().getCoversLoading().startLoadingProgress(2);
        before = shownAt(game.harness, nearTheEnd, middle);
        game.app().getCoversLoading().advanceLoadingProgress();
        game.app().getCoversLoading().advanceLoadingProgress();
        atOnce = shownAt(game.harness, nearTheEnd, middle);
        platform::Clock::advance(17);
        game.app().getCoversLoading().advanceLoadingProgress();
        aRefreshLater = shownAt(game.harness, nearTheEnd, middle);
    });
    EXPECT_EQ(atOnce, before) << "no frame for steps that took no time";
    EXPECT_NE(aRefreshLater, before) << "the full bar drawn once a refresh had passed";
}

struct EndingCase {
    std::string name;
    std::function<void(const Application&)> end;
};
void PrintTo(const EndingCase& ending, std::ostream* out) { *out << ending.name; }

class EndingWhileCoversLoadTest : public MisbehavingServiceTest, public ::testing::WithParamInterface<EndingCase> {};

// The player closes the game while the second picture comes: it ends as a
// close ends it anywhere, and nothing more is fetched.
TEST_P(EndingWhileCoversLoadTest, EndsTheFetchAndTheGame)
{
    addRockList();
    game.start();
    const Application& app = game.app();
    std::atomic<int> pictures{0};
    game.service.beforeEachPicture([&](const std::string&) {
        if (++pictures == 2)
            GetParam().end(app);
    });
    loadRock();
    EXPECT_EQ(game.harness.exitCodes(), std::vector<int>{1});
    EXPECT_EQ(pictureRequests(game.service), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingWhileCoversLoadTest,
    ::testing::Values(
        EndingCase{"TheWindowsClose", [](const Application& app) { platform::EventInjector::windowClose(*app.getWindow()); }},
        EndingCase{"TheQuitMessage", [](const Application&) { platform::EventInjector::quit(); }}),
    CaseName());

// Started at once: the start-up clean-up of the cache leaves a link alone.
TEST_F(MisbehavingServiceTest, AGameWhoseCoverCacheIsALinkStarts)
{
    const std::filesystem::path saveFolder = game.harness.saveFolder();
    std::filesystem::create_directories(saveFolder / "elsewhere");
    std::filesystem::create_directory_symlink(saveFolder / "elsewhere", saveFolder / "covers");
    EXPECT_NO_THROW(game.start());
    EXPECT_TRUE(game.harness.exitCodes().empty());
}

// Covers this computer would not keep (here the genre's folder is a link)
// are no service that did not answer: the dialog says what failed here and
// why, the log has it, and Retry gets the covers once it is put right.
TEST_F(MisbehavingServiceTest, CoversThisComputerRefusesAreToldAsSuch)
{
    addRockList();
    const std::filesystem::path saveFolder = game.harness.saveFolder();
    std::filesystem::create_directories(saveFolder / "elsewhere");
    std::filesystem::create_directories(saveFolder / "covers/static");
    std::filesystem::create_directory_symlink(saveFolder / "elsewhere", saveFolder / "covers/static/rock");
    game.start();
    loadRock();
    ASSERT_TRUE(showsTheServiceDialog());
    const Scene scene = game.harness.scene();
    const std::vector<std::string> spriteNames = scene.spriteNames();
    EXPECT_EQ(std::count(spriteNames.begin(), spriteNames.end(), "loadingFromAmazonError"), 0)
        << "no word of the internet connection";
    const std::vector<std::string> texts = scene.texts();
    const auto told = std::find_if(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.rfind("COVERS NOT STORED", 0) == 0
            && text.find("\ncovers/static/rock/ is a link or lies below one.\n") != std::string::npos;
    });
    EXPECT_NE(told, texts.end()) << "the dialog names the folder and the reason";
    EXPECT_TRUE(logHas(game.harness.logLines(), "Not storing the cover " + saveFolder.string()
        + "covers/static/rock/Artist - Title B0005 - B0005.jpg: its folder is a link or lies below one."));

    std::filesystem::remove(saveFolder / "covers/static/rock");
    game.harness.click(retryX, buttonsY);
    EXPECT_FALSE(game.app().getCoversLoading().isWebServiceErrorShown());
    const std::vector<std::string> after = game.harness.scene().texts();
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const std::string& text) {
        return text.rfind("COVERS NOT STORED", 0) == 0;
    })) << "the message goes with the dialog";
}

// The shipped game, every genre's list the same five albums whose pictures
// are PNG files served as JPEG: the first level cannot be dealt.
TEST(LevelOfRefusedPicturesTest, WaitsBehindTheServiceDialog)
{
    AlbumService service;
    ApplicationHarness::Entries properties = {{"aws_endpoint", service.endpoint()}, {"cheat_offlineDemo", "0"}};
    for (const char* genre : {"rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical"})
        properties[std::string("listID_") + genre] = "ANYLIST";
    const std::vector<std::string> asins = {"B0001", "B0002", "B0003", "B0004", "B0005"};
    for (const std::string& asin : asins)
        service.addAlbum({asin, "Artist " + asin, "Title", 300, Picture::png, true, ""});
    service.addList("ANYLIST", asins);
    ApplicationHarness harness;
    harness.useShippedData(properties);
    ScreenStandard* level = harness.playAsNewPlayer("Ann");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(harness.advanceUntil([&harness] { return harness.application().getCoversLoading().isWebServiceErrorShown(); }, 5000));
    EXPECT_TRUE(harness.exitCodes().empty()) << "not the end of the game";
    EXPECT_FALSE(level->getLevelState().running);

    for (const std::string& asin : asins)
        service.addAlbum({asin, "Artist " + asin, "Title", 300, Picture::normal, true, ""});
    harness.click(retryX, buttonsY);
    EXPECT_FALSE(harness.application().getCoversLoading().isWebServiceErrorShown());
    EXPECT_TRUE(level->getLevelState().running) << "Retry starts the level";
}

}
