/*
 * Runs the shipped game against a local album service that gives each genre index below rareGenre
 * a list of four albums, and checks that starting the first level fetches that genre's list and
 * then each album's picture. It also checks that those pictures are stored in the cover cache and
 * that visible covers are dealt from there. SetUp registers the albums and gives each genre's
 * listID property its list before the harness loads the shipped data. playFirstLevel starts a new
 * player's game and waits for the level to run. cachedCovers and coverFilesOf give the actual and
 * the expected cache contents.
 */
#include "app/Application.h"
#include "engine/Sprite.h"
#include "game/pieces/Cover.h"
#include "game/pieces/Crate.h"
#include "game/play/ScreenStandard.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "shell/ScreenDeck.h"
#include "state/Genre.h"
#include "support/AlbumService.h"
#include "support/ApplicationHarness.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// Used by SetUp, by coverFilesOf and by the expected request count, which is 1 + 4 = 5 lines.
constexpr int albumsPerGenre = 4;

// The shipped game with its covers from a local album service instead of
// the bundled ones: every genre has a list of its own albums.
class LevelCoversFromServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApplicationHarness::Entries properties = {{"aws_endpoint", service.endpoint()}, {"cheat_offlineDemo", "0"}};
        for (int genre = 0; genre < rareGenre; ++genre) {
            const std::string name = genreName(genre);
            std::vector<std::string> asins;
            for (int album = 1; album <= albumsPerGenre; ++album) {
                // Genre 2, album 3 gives "G2003"; coverFilesOf builds the same pattern, so the two
                // must change together.
                const std::string asin = "G" + std::to_string(genre) + "00" + std::to_string(album);
                service.addAlbum(
                    {asin, "Artist " + asin, "Title " + asin, 300, AlbumService::Picture::normal, true, ""});
                asins.push_back(asin);
            }
            service.addList(name + "-list", asins);
            // Maps the genre to the list "<name>-list", which the test later looks for in the
            // first request's body.
            properties["listID_" + name] = name + "-list";
        }
        // Comes after the loop so the properties hold every genre's list before the shipped data
        // is loaded.
        harness.useShippedData(properties);
    }

    // A new player's Play, until the first level's intro has ended.
    ScreenStandard* playFirstLevel()
    {
        harness.startAsNewPlayer("Ann");
        // Seeded after the player exists, so the level's draws repeat from run to run; the test
        // still reads the genre from the level's crate instead of assuming one.
        platform::Random::seed(7);
        harness.clickPlay();
        ScreenStandard* game = harness.application().getScreenDeck().find<ScreenStandard>();
        if (game)
            harness.advanceUntil([game] {
                const LevelState& level = game->getLevelState();
                return level.playing && level.running;
            }, 20000);
        return game;
    }

    // The file names in the genre's folder of the cover cache.
    std::set<std::string> cachedCovers(const std::string& genre) const
    {
        std::set<std::string> names;
        const fs::path folder = fs::path(harness.saveFolder()) / "covers" / "static" / genre;
        std::error_code error;
        // The error_code overload makes a missing folder give an empty set instead of throwing, so
        // the comparison fails with a readable difference.
        for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error))
            names.insert(entry->path().filename().string());
        return names;
    }

    static std::set<std::string> coverFilesOf(int genre)
    {
        std::set<std::string> names;
        for (int album = 1; album <= albumsPerGenre; ++album) {
            const std::string asin = "G" + std::to_string(genre) + "00" + std::to_string(album);
            // For genre 0, album 1 this is "Artist G0001 - Title G0001 - G0001.jpg".
            names.insert("Artist " + asin + " - Title " + asin + " - " + asin + ".jpg");
        }
        return names;
    }

    AlbumService service;
    ApplicationHarness harness;
};

TEST_F(LevelCoversFromServiceTest, APlayedLevelFetchesItsGenresListAndDealsItsCovers)
{
    ScreenStandard* game = playFirstLevel();
    ASSERT_NE(game, nullptr) << "a new player's Play starts a game";
    ASSERT_TRUE(game->getLevelState().playing && game->getLevelState().running) << "the first level runs";
    ASSERT_FALSE(harness.application().getCoversLoading().isWebServiceErrorShown());
    ASSERT_EQ(game->crates().size(), 1u);
    const int genre = game->crates().front()->getGenre();
    const std::string name = genreName(genre);

    const std::vector<std::string> lines = service.requestLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(service.requests().front().body.find("<ListId>" + name + "-list</ListId>"), std::string::npos)
        << "the level's genre list first";
    // One request line for the list, then one for each of the four pictures.
    EXPECT_EQ(lines.size(), 1u + albumsPerGenre) << "the list, then each album's picture";
    EXPECT_EQ(cachedCovers(name), coverFilesOf(genre)) << "the cache holds the genre's covers";

    // Both sides go through weakly_canonical so a relative or differently spelled image path still
    // compares equal to the cache folder.
    const fs::path cache = fs::weakly_canonical(fs::path(harness.saveFolder()) / "covers" / "static" / name);
    int covers = 0;
    for (const RecordHolder* item : game->poolHolders()) {
        // The pool holds other records too; only covers are checked and counted.
        const auto* cover = dynamic_cast<const Cover*>(item);
        if (!cover)
            continue;
        ++covers;
        const fs::path picture = fs::weakly_canonical(platform::resolvePath(cover->imagePath()));
        EXPECT_EQ(picture.parent_path(), cache) << cover->imagePath();
        EXPECT_EQ(coverFilesOf(genre).count(picture.filename().string()), 1u) << cover->imagePath();
        EXPECT_TRUE(cover->getSprite()->isVisible()) << cover->imagePath();
    }
    EXPECT_GT(covers, 0) << "the pool deals covers";
    fs::create_directories(screenshotFolder());
    EXPECT_TRUE(savePng(screenshotFolder() / "level_covers_from_service.png", harness.frame()));
}

}
