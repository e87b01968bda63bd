/*
 * Tests the covers-loading overlay. The overlay appears while a list's album covers are fetched
 * from a local album service, fills a progress bar one step per cover, and then fades away. On a
 * failed request it turns into an error dialog with Retry and Quit. The fixture registers three
 * lists (three "rock" albums, two under the player's own list, one "rare"), starts the game and
 * sets the player's custom list id. Calls go through game.inPass so they run inside a game pass,
 * as they would from a screen. Retry is checked to finish whatever the failed request interrupted,
 * including screens it should have taken away. Further cases cover the offline demo and the bar's
 * arithmetic.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/MusicStream.h"
#include "game/collection/ScreenInventory.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenSplash.h"
#include "platform/Audio.h"
#include "shell/ScreenDeck.h"
#include "platform/Window.h"
#include "support/CaseName.h"
#include "support/CoversGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

using Misbehaviour = AlbumService::Misbehaviour;

// Where the game's data puts the error dialog's buttons.
constexpr int retryX = 400;
// Clicks at x 400 and x 580 on y 550 fall to the right of and below the Retry and Quit buttons'
// top-left corners at (352, 532) and (532, 532).
constexpr int quitX = 580;
constexpr int buttonsY = 550;

// This is the log line written after the "EXCEPTION THROWN!!!" line when the service answers with
// an HTTP error.
const std::string serviceDown = "Unable to download AWS data:An error occurred while contacting Amazon Web "
                                "Services: Unable to connect to Amazon server.";

std::size_t coverFiles(const CoversGame& game, const std::string& folder)
{
    // Covers are stored under covers/static/<folder> in the save folder, one file per cover.
    const std::filesystem::path path = std::filesystem::path(game.harness.saveFolder()) / "covers/static" / folder;
    std::error_code error;
    std::size_t count = 0;
    // The error_code overloads make a missing folder count as 0 instead of throwing. A failed
    // increment ends the loop.
    for (std::filesystem::directory_iterator entry(path, error), end; entry != end; entry.increment(error))
        ++count;
    return count;
}

std::uint32_t colourOf(const Sprite* sprite)
{
    // A missing sprite reads as colour 0, so a check on its alpha fails instead of dereferencing
    // null.
    return sprite ? sprite->getColour() : 0;
}

class CoversLoadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each album is filed under the folder named first. The counts here (3, 2 and 1) are the
        // cover-file counts that later tests expect.
        for (const char* asin : {"B0001", "B0002", "B0003"})
            game.serviceAlbum("rock", asin);
        game.service.addList("ROCKLIST", {"B0001", "B0002", "B0003"});
        game.serviceAlbum("custom", "B0101");
        game.serviceAlbum("custom", "B0102");
        game.service.addList("MYLIST", {"B0101", "B0102"});
        game.serviceAlbum("rare", "B0201");
        game.service.addList("RARELIST", {"B0201"});
        game.start();
        // The inventory exists only after start. The "custom" genre then resolves to MYLIST, as
        // the requested list ids show.
        app().getInventory()->setCustomListId("MYLIST");
    }

    Application& app() { return game.app(); }

    // As the playing screen asks for a level's covers.
    void loadGenre(const std::string& genre)
    {
        game.inPass([this, genre] { app().getCoversLoading().showLoadingCovers(genre, 0, true, std::nullopt); });
    }

    // As Play asks for a returning player's covers.
    void loadReturningPlayersCovers()
    {
        game.inPass([this] {
            // Both requests run in one pass. If the first throws, the second never runs, which the
            // retry test depends on.
            app().getCoversLoading().showLoadingCovers("custom", 0, false, std::nullopt);
            app().getCoversLoading().showLoadingCovers("rare", 0, false, std::nullopt);
        });
    }

    bool visible(const std::string& name)
    {
        // A copy of the scene at this moment. It does not follow later changes.
        const Scene scene = game.harness.scene();
        const SceneEntry* entry = scene.find(name);
        return entry && entry->visible;
    }

    bool overlayGone()
    {
        // The overlay counts as gone only when all four sprites have been removed, not merely
        // hidden or faded.
        return game.spriteCount("loadingCoversBg") == 0 && game.spriteCount("loadingCoversText") == 0
            && game.spriteCount("loadingCoversBar") == 0 && game.spriteCount("loading_3") == 0;
    }

    CoversGame game;
};

TEST_F(CoversLoadingTest, AGenreLoadsUnderTheOverlayWhichThenFadesAway)
{
    // -1 cannot be a bar fraction, so it shows whether the pass ran at all.
    float barWhenDone = -1;
    game.inPass([&] {
        app().getCoversLoading().showLoadingCovers("rock", 0, true, std::nullopt);
        // The bar is read inside the same pass, before the overlay starts to fade or is removed.
        barWhenDone = game.sprite("loadingCoversBar")->getVisibleWidthFraction();
    });
    // Three covers were loaded out of three, so the bar reaches 3/3 = 1.0.
    EXPECT_EQ(barWhenDone, 1.0f) << "a step per cover";
    EXPECT_EQ(coverFiles(game, "rock"), 3u);
    EXPECT_EQ(game.listIdsAskedFor(), std::vector<std::string>{"ROCKLIST"});
    game.harness.advance(100);
    // alphaOf takes the colour's alpha. Below 0xFF means the background has started fading 100 ms
    // after loading.
    EXPECT_LT(alphaOf(colourOf(game.sprite("loadingCoversBg"))), 0xFFu) << "fading";
    game.harness.advance(1000);
    EXPECT_TRUE(overlayGone());
    EXPECT_FALSE(app().getCoversLoading().isWebServiceErrorShown());
}

struct Placement {
    std::string name;
    std::string file;
    float x;
    float y;
    int z;
};

::testing::AssertionResult isPlaced(const Scene& scene, const Placement& expected)
{
    const SceneEntry* entry = scene.find(expected.name);
    if (!entry)
        return ::testing::AssertionFailure() << expected.name << " is missing";
    if (entry->file != expected.file || entry->x != expected.x || entry->y != expected.y || entry->z != expected.z)
        return ::testing::AssertionFailure() << entry->describe();
    return ::testing::AssertionSuccess();
}

TEST_F(CoversLoadingTest, TheOverlayIsLaidOutFromTheProperties)
{
    game.inPass([&] {
        app().getCoversLoading().showLoadingCovers("custom", 0, false, std::nullopt);
        const Scene scene = game.harness.scene();
        // The z values 6990 to 6993 stack the background, text, spinner and bar in that order.
        EXPECT_TRUE(isPlaced(scene, {"loadingCoversBg", "data\\images\\loadingcoversbg.png", 302, 299, 6990}));
        EXPECT_TRUE(isPlaced(scene, {"loadingCoversText", "data\\images\\loadingcoverstext.png", 302, 299, 6991}));
        EXPECT_TRUE(isPlaced(scene, {"loading_3", "data\\images\\loading_3.png", 648, 323, 6992}));
        EXPECT_TRUE(isPlaced(scene, {"loadingCoversBar", "data\\images\\loadingcoversbar.png", 342, 403, 6993}));
        EXPECT_FALSE(scene.find("loading_3")->visible) << "the spinner starts hidden";
    });
}

TEST_F(CoversLoadingTest, TheOwnListAndTheRareRecordsShareOneOverlay)
{
    std::uint32_t afterOwnList = 0;
    int backgroundsAfterRare = 0;
    game.inPass([&] {
        app().getCoversLoading().showLoadingCovers("custom", 0, false, std::nullopt);
        // One fade step is run so that any fade that had begun would show in the colour read next.
        game.engine().stepFades();
        afterOwnList = colourOf(game.sprite("loadingCoversBg"));
        app().getCoversLoading().showLoadingCovers("rare", 0, false, std::nullopt);
        backgroundsAfterRare = game.spriteCount("loadingCoversBg");
    });
    // 0xFFFFFFFF is still fully opaque white after the fade step, so nothing started fading after
    // the own list.
    EXPECT_EQ(afterOwnList, 0xFFFFFFFFu) << "no fade after the player's own list";
    // The second request reuses the overlay already shown instead of adding a second background.
    EXPECT_EQ(backgroundsAfterRare, 1);
    EXPECT_EQ(game.listIdsAskedFor(), (std::vector<std::string>{"MYLIST", "RARELIST"}));
    EXPECT_EQ(coverFiles(game, "custom"), 2u);
    EXPECT_EQ(coverFiles(game, "rare"), 1u);
    game.harness.advance(1000);
    EXPECT_TRUE(overlayGone()) << "it fades after the rare records";
}

TEST_F(CoversLoadingTest, AFailureTurnsTheOverlayIntoTheErrorDialog)
{
    game.service.misbehave(Misbehaviour::httpError);
    loadGenre("rock");
    ASSERT_TRUE(app().getCoversLoading().isWebServiceErrorShown());
    const Scene scene = game.harness.scene();
    // The dialog reuses the overlay's sprite names with other images and positions. The buttons
    // sit at z 6992, above the text at 6991.
    EXPECT_TRUE(isPlaced(scene, {"loadingCoversBg", "data\\images\\ingamemenubackground.png", 292, 144, 6990}));
    EXPECT_TRUE(isPlaced(scene, {"loadingCoversText", "data\\images\\loadingfromamazonerror.png", 322, 216, 6991}));
    EXPECT_TRUE(isPlaced(scene, {"button_errorRetry", "data\\images\\button_errorretry.png", 352, 532, 6992}))
        << "above the error text";
    EXPECT_TRUE(isPlaced(scene, {"button_errorQuit", "data\\images\\button_errorquit.png", 532, 532, 6992}));
    EXPECT_FALSE(scene.find("loading_3")->visible);
    EXPECT_TRUE(logHasInOrder(game.harness.logLines(), {"EXCEPTION THROWN!!!", serviceDown}));
    game.harness.advance(3000);
    // The dialog never retries by itself: after 3000 ms there is still only one list request.
    EXPECT_TRUE(app().getCoversLoading().isWebServiceErrorShown()) << "until the player chooses";
    EXPECT_EQ(game.listIdsAskedFor().size(), 1u);
}

TEST_F(CoversLoadingTest, RetryAfterTheOwnListFailedLoadsItThenTheRareRecords)
{
    game.service.misbehave(Misbehaviour::httpError);
    loadReturningPlayersCovers();
    ASSERT_TRUE(app().getCoversLoading().isWebServiceErrorShown());
    // The failure stopped the pass, so RARELIST was not requested and coversRequested stays false.
    EXPECT_EQ(game.listIdsAskedFor(), std::vector<std::string>{"MYLIST"}) << "Play's second request never ran";
    ASSERT_TRUE(visible("splash")) << "the main menu is still up";
    EXPECT_FALSE(app().getCoversLoading().coversRequested());

    game.service.misbehave(Misbehaviour::none);
    game.harness.click(retryX, buttonsY);
    // Retry repeats the failed MYLIST request and then carries on with the RARELIST request that
    // never ran.
    EXPECT_EQ(game.listIdsAskedFor(), (std::vector<std::string>{"MYLIST", "MYLIST", "RARELIST"}));
    EXPECT_TRUE(app().getCoversLoading().coversRequested()) << "what Play began is done";
    // Once both are done, the main menu's splash is hidden, as Play would have done.
    EXPECT_FALSE(visible("splash"));
    EXPECT_FALSE(app().getCoversLoading().isWebServiceErrorShown());
    EXPECT_EQ(game.spriteCount("button_errorRetry"), 0);
    EXPECT_EQ(coverFiles(game, "rare"), 1u);
    game.harness.advance(1000);
    EXPECT_TRUE(overlayGone());
}

TEST_F(CoversLoadingTest, RetryAfterTheRareRecordsFailedRunsOnlyThem)
{
    game.inPass([this] { app().getCoversLoading().showLoadingCovers("custom", 0, false, std::nullopt); });
    game.service.misbehave(Misbehaviour::httpError);
    game.inPass([this] { app().getCoversLoading().showLoadingCovers("rare", 0, false, std::nullopt); });
    game.service.misbehave(Misbehaviour::none);
    game.harness.click(retryX, buttonsY);
    // Only the rare records' request is repeated. The own list had already succeeded.
    EXPECT_EQ(game.listIdsAskedFor(), (std::vector<std::string>{"MYLIST", "RARELIST", "RARELIST"}));
}

TEST_F(CoversLoadingTest, RetryThatFailsAgainShowsTheDialogAgain)
{
    game.service.misbehave(Misbehaviour::httpError);
    loadGenre("rock");
    game.harness.click(retryX, buttonsY);
    EXPECT_EQ(game.listIdsAskedFor(), (std::vector<std::string>{"ROCKLIST", "ROCKLIST"}));
    EXPECT_TRUE(app().getCoversLoading().isWebServiceErrorShown());
    // Exactly one Retry button means the first dialog's sprites were removed before the second was
    // shown.
    EXPECT_EQ(game.spriteCount("button_errorRetry"), 1) << "the first dialog's buttons are gone";
    EXPECT_EQ(game.spriteCount("loadingCoversBg"), 1);

    game.service.misbehave(Misbehaviour::none);
    game.harness.click(retryX, buttonsY);
    EXPECT_FALSE(app().getCoversLoading().isWebServiceErrorShown());
    EXPECT_EQ(coverFiles(game, "rock"), 3u);
    game.harness.advance(1000);
    EXPECT_TRUE(overlayGone());
    EXPECT_TRUE(game.harness.exitCodes().empty());
}

TEST_F(CoversLoadingTest, QuitEndsTheGame)
{
    game.service.misbehave(Misbehaviour::httpError);
    loadGenre("rock");
    game.harness.click(quitX, buttonsY);
    // The quit takes effect on the following turn, recorded as exit code 1.
    game.harness.turn();
    EXPECT_EQ(game.harness.exitCodes(), std::vector<int>{1});
}

// A returning player's Play failed on the main menu: once Retry has the
// covers, the menu goes as Play would have taken it away, its title music
// fading out rather than playing on under the inventory screen.
TEST(CoversRetryFromTheMainMenuTest, TheTitleMusicFadesOut)
{
    // The entry gives the "rock" music style a music file, so the menu has title music to fade.
    CoversGame game(ApplicationHarness::Entries{{"music_rock", "data\\music\\rock.ogg"}});
    game.serviceAlbum("rare", "B0201");
    game.service.addList("RARELIST", {"B0201"});
    game.start();
    // playedBefore sends Play along the returning player's path, which requests the rare records.
    game.app().getInventory()->flags["playedBefore"] = true;
    game.app().setMusicStyle("rock");
    ScreenSplash& mainMenu = game.app().getScreenDeck().get<ScreenSplash>();
    mainMenu.playTitleMusic();
    const MusicStream* titleMusic = mainMenu.getTitleMusic();
    ASSERT_NE(titleMusic, nullptr);

    game.service.misbehave(Misbehaviour::httpError);
    // Play runs inside a pass and fails on the covers, leaving the menu and its music up until
    // Retry.
    game.inPass([&game] { game.app().startPlaying(); });
    ASSERT_TRUE(game.app().getCoversLoading().isWebServiceErrorShown());
    game.service.misbehave(Misbehaviour::none);
    game.harness.click(retryX, buttonsY);
    ASSERT_FALSE(mainMenu.isShown());
    game.harness.advance(3000);
    // Audio fades are applied on update, so the volume is read after 3000 ms and one update.
    platform::audio::update();
    EXPECT_EQ(platform::audio::streamVolume(titleMusic->handle()), 0.0f);
}

// Play again on the high-score table failed for the covers: once Retry has
// them, the table goes as Play again would have taken it away, rather than
// staying under the inventory screen and keeping the next game's score out.
TEST(CoversRetryFromTheHighScoresTest, TheTableGoes)
{
    CoversGame game;
    game.serviceAlbum("rare", "B0201");
    game.service.addList("RARELIST", {"B0201"});
    game.start();
    game.app().getInventory()->flags["playedBefore"] = true;
    // The table is shown inside a pass, as the game would show it.
    game.inPass([&game] { game.app().showHighScores(false); });
    ScreenDeck& deck = game.app().getScreenDeck();
    ScreenHighScores* table = deck.find<ScreenHighScores>();
    ASSERT_NE(table, nullptr);

    game.service.misbehave(Misbehaviour::httpError);
    // Play again is called as the table's button would call it, and fails on the covers.
    game.inPass([table] { table->onPlayAgain(); });
    ASSERT_TRUE(game.app().getCoversLoading().isWebServiceErrorShown());
    game.service.misbehave(Misbehaviour::none);
    game.harness.click(retryX, buttonsY);
    EXPECT_EQ(deck.find<ScreenHighScores>(), nullptr);
    EXPECT_NE(deck.getCurrent(), nullptr);
    // After Retry, the inventory screen is the current screen and the high-score table is no
    // longer in the deck.
    EXPECT_EQ(deck.getCurrent(), deck.find<ScreenInventory>());
    EXPECT_TRUE(game.app().getCoversLoading().coversRequested()) << "what Play again began is done";
}

// The shipped game with its covers from the service: every genre's list is
// the same three albums.
TEST(LevelCoversTest, RetryAfterALevelsCoversFailedStartsTheLevel)
{
    AlbumService service;
    ApplicationHarness::Entries properties = {{"aws_endpoint", service.endpoint()}, {"cheat_offlineDemo", "0"}};
    // Every genre's list id names the same list, so whichever genre the level picks finds three
    // albums.
    for (const char* genre : {"rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical"})
        properties[std::string("listID_") + genre] = "ANYLIST";
    for (const char* asin : {"B0001", "B0002", "B0003"})
        service.addAlbum({asin, "Artist " + std::string(asin), "Title", 300, AlbumService::Picture::normal, true, ""});
    service.addList("ANYLIST", {"B0001", "B0002", "B0003"});
    service.misbehave(Misbehaviour::httpError);
    ApplicationHarness harness;
    harness.useShippedData(properties);
    // A new player's Play starts a level at once, and that level then asks for its covers.
    ScreenStandard* game = harness.playAsNewPlayer("Ann");
    ASSERT_NE(game, nullptr) << "a new player's Play starts a game";
    // The failure shows up on a later pass, so time is advanced for up to 5000 ms until the dialog
    // appears.
    ASSERT_TRUE(harness.advanceUntil([&harness] { return harness.application().getCoversLoading().isWebServiceErrorShown(); }, 5000))
        << "the level's covers failed";
    // The level waits while its covers are missing.
    EXPECT_FALSE(game->getLevelState().running);

    service.misbehave(Misbehaviour::none);
    harness.click(retryX, buttonsY);
    EXPECT_FALSE(harness.application().getCoversLoading().isWebServiceErrorShown());
    EXPECT_TRUE(game->getLevelState().running) << "the level the covers were for has started";
    EXPECT_FALSE(game->isPaused());
    // Two list requests (the failed one and the retried one) plus three picture downloads give 5.
    EXPECT_EQ(service.requests().size(), 2u + 3u) << "the list twice, then the three pictures";
}

TEST(CoversOfflineDemoTest, NothingIsFetchedAndTheOverlayGoes)
{
    // With cheat_offlineDemo 1 the overlay is shown without any request being made.
    CoversGame game(ApplicationHarness::Entries{{"cheat_offlineDemo", "1"}});
    game.start();
    game.inPass([&game] { game.app().getCoversLoading().showLoadingCovers("rock", 0, true, std::nullopt); });
    EXPECT_TRUE(game.service.requests().empty());
    EXPECT_FALSE(game.app().getCoversLoading().isWebServiceErrorShown());
    game.harness.advance(1000);
    // The overlay still goes away by itself within a second.
    EXPECT_EQ(game.spriteCount("loadingCoversBg"), 0);
}

// Progress reported by the covers service while the overlay is up.
struct ProgressCase {
    std::string name;
    // The total announced through startLoadingProgress.
    int total;
    // How many times advanceLoadingProgress is called after that.
    int covers;
    // The bar's expected visible width fraction.
    float fraction;
};
void PrintTo(const ProgressCase& progress, std::ostream* out) { *out << progress.name; }

class LoadingProgressTest : public ::testing::TestWithParam<ProgressCase> {
protected:
    CoversGame game;
};

TEST_P(LoadingProgressTest, TheBarShowsCoversDoneOfTheTotal)
{
    game.serviceAlbum("custom", "B0101");
    game.service.addList("MYLIST", {"B0101"});
    game.start();
    game.app().getInventory()->setCustomListId("MYLIST");
    std::optional<float> fraction;
    game.inPass([&] {
        // The overlay stays up after the player's own list.
        game.app().getCoversLoading().showLoadingCovers("custom", 0, false, std::nullopt);
        // This restarts the bar for the given total after the own list's load has filled it.
        game.app().getCoversLoading().startLoadingProgress(GetParam().total);
        for (int cover = 0; cover < GetParam().covers; ++cover)
            game.app().getCoversLoading().advanceLoadingProgress();
        // The bar is read within the pass, while the overlay is still up.
        fraction = game.sprite("loadingCoversBar")->getVisibleWidthFraction();
    });
    ASSERT_TRUE(fraction);
    EXPECT_FLOAT_EQ(*fraction, GetParam().fraction);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadingProgressTest,
    ::testing::Values(ProgressCase{"NoneDone", 4, 0, 0.0f}, ProgressCase{"HalfDone", 4, 2, 0.5f},
        ProgressCase{"AllDone", 4, 4, 1.0f}, ProgressCase{"MoreThanAnnouncedStaysFull", 4, 7, 1.0f},
        ProgressCase{"ATotalOfNothingStaysEmpty", 0, 3, 0.0f}),
    CaseName());

TEST(LoadingProgressWithoutOverlayTest, DrawsNothing)
{
    CoversGame game;
    game.start();
    // Progress calls with no overlay shown are accepted, but create no bar sprite.
    game.app().getCoversLoading().startLoadingProgress(3);
    game.app().getCoversLoading().advanceLoadingProgress();
    EXPECT_EQ(game.sprite("loadingCoversBar"), nullptr);
}

}
