/*
 * Checks how a Cover is dealt: its genre comes from the given crates or from a preferred genre
 * name, and its picture comes from that genre's folder. The picture may instead come from the
 * player's own list or from the rare folder. The fixture builds a Shelf with a rare chance of 0,
 * so rare covers appear only when a test forces them or raises the chance. It also supplies crates
 * and a Player that answers the DealContext questions. Other tests cover the errors for empty
 * folders and damaged pictures, opening a stored cover by name, and copying a cover as a twin.
 */
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/pieces/Crate.h"
#include "game/pieces/DealContext.h"
#include "game/GameTesting.h"
#include "state/Genre.h"
#include "game/pieces/MissingCoverException.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// What the game answers a dealt cover about the player.
class Player : public DealContext {
public:
    // Both answers are plain fields, so each test sets what the dealt cover will be told.
    std::string customListId() const override { return listId; }
    std::string recordToFindName() const override { return recordToFind; }

    std::string listId;
    std::string recordToFind;
};

bool isIn(const Cover& cover, const std::string& folder)
{
    // Paths from the catalogue join folders with "\", so a genre folder appears as "\jazz\" inside
    // the image path.
    return cover.imagePath().find("\\" + folder + "\\") != std::string::npos;
}

class CoverDealTest : public ::testing::Test {
protected:
    fs::path coverFolder(const std::string& folder)
    {
        // The workspace under the shelf's pieces is where the bundled covers were written, under
        // the offline save folder.
        return shelf.pieces().workspace().root() / "offlineDemo/covers/static" / folder;
    }

    // The player's own covers: copies of two bundled rock covers.
    void makeCustomFolder(int files)
    {
        fs::create_directories(coverFolder("custom"));
        // Copies the first `files` of the bundled rock covers; 0 gives an empty custom folder.
        const std::vector<std::string> rock = shelf.pieces().bundledCovers("rock");
        for (int i = 0; i < files; ++i)
            fs::copy_file(coverFolder("rock") / rock[static_cast<std::size_t>(i)],
                coverFolder("custom") / rock[static_cast<std::size_t>(i)]);
    }

    void makeCrates(const std::vector<int>& genres)
    {
        for (int genre : genres) {
            // Each crate takes its index in the list as both position arguments; owned keeps the
            // crates alive while crates holds the raw pointers a Cover reads.
            owned.push_back(std::make_unique<Crate>(&shelf.engine(), genre, nullptr, static_cast<int>(crates.size()),
                static_cast<int>(crates.size()), nullptr, shelf.pieces().screenTimers(), shelf.pieces().screenStars()));
            crates.push_back(owned.back().get());
        }
    }

    // How many of n covers dealt for the crates come from the player's list.
    int dealtFromOwnList(int n)
    {
        int custom = 0;
        for (int i = 0; i < n; ++i)
            custom += isIn(Cover(&shelf.engine(), &crates, &player, false, "", false), "custom");
        return custom;
    }

    // A rare chance of 0 keeps random rare covers out, so only the rare flag of the constructor
    // brings one.
    Shelf shelf{{{"rare_chance", "0"}}};
    Player player;
    std::vector<std::unique_ptr<Crate>> owned;
    std::vector<Crate*> crates;
};

TEST_F(CoverDealTest, ACoverTakesTheGenreOfACrateAndAPictureOfIt)
{
    // Genre numbers 1 and 6 are the jazz and techno crates, as the assertion below shows.
    makeCrates({1, 6});
    for (int i = 0; i < 20; ++i) {
        // Constructor arguments, as the tests use them: engine, crates, deal context, force rare,
        // preferred genre, forbid rare.
        const Cover cover(&shelf.engine(), &crates, nullptr, false, "", false);
        const std::string genre = cover.genreName();
        ASSERT_TRUE(genre == "jazz" || genre == "techno") << genre;
        EXPECT_TRUE(isIn(cover, genre)) << cover.imagePath();
        EXPECT_FALSE(cover.getGenreIcon()->isVisible());
        EXPECT_FALSE(cover.artist().empty());
        // The cover's sprite is named "label", its halo "cover_halo", and its genre icon starts
        // hidden.
        EXPECT_EQ(cover.getSprite()->getName(), "label");
        EXPECT_EQ(cover.getZ(), ResourceManager::instance().getPropertyInt("z_cover_min"));
        EXPECT_EQ(static_cast<Hoverable*>(cover.getSprite())->getHalo()->getName(), "cover_halo");
    }
}

TEST_F(CoverDealTest, WithoutCratesTheGenreComesFromThePreference)
{
    // With no crates, a genre name that matches a folder is used as given.
    EXPECT_EQ(Cover(&shelf.engine(), nullptr, nullptr, false, "hiphop", false).genreName(), "hiphop");
    for (const char* anything : {"", "random", "i love it all!"})
        EXPECT_NE(Cover(&shelf.engine(), nullptr, nullptr, false, anything, false).genreName(), "rare");
    // "Hip Hop" matches no folder name, so dealing fails instead of falling back to another genre.
    EXPECT_THROW(Cover(&shelf.engine(), nullptr, nullptr, false, "Hip Hop", false), std::runtime_error);
}

TEST_F(CoverDealTest, AnOwnListGivesAboutOneCoverInCratesPlusOne)
{
    makeCustomFolder(2);
    // With 3 crates and an own list, about one cover in 3 + 1 = 4 is the player's; of 400 that is
    // near 100, so the bounds 70 and 130 leave room for chance.
    makeCrates({0, 1, 2});
    player.listId = "3TQ9V7XKL2";
    const int custom = dealtFromOwnList(400);
    EXPECT_GT(custom, 70);
    EXPECT_LT(custom, 130);
    player.listId.clear();
    // With the list id cleared, the custom folder is never used, even though its files are still
    // there.
    EXPECT_EQ(dealtFromOwnList(100), 0) << "never without an own list";
}

TEST_F(CoverDealTest, AnOwnListWithoutItsCoversDealsTheGenresInstead)
{
    makeCrates({4});
    player.listId = "3TQ9V7XKL2";
    EXPECT_EQ(dealtFromOwnList(60), 0) << "no custom folder";
    // The catalogue is rebuilt so the new, empty custom folder is listed, rather than the earlier
    // listing without it.
    CoverCatalogue::destroyInstance();
    makeCustomFolder(0);
    EXPECT_EQ(dealtFromOwnList(60), 0) << "an empty custom folder";
}

TEST_F(CoverDealTest, RareCoversComeWhenForcedOrByChanceUnlessForbidden)
{
    for (int i = 0; i < 10; ++i) {
        const Cover forced(&shelf.engine(), nullptr, nullptr, true, "rock", false);
        // Forcing rare gives a special cover from the rare folder, unless the last argument
        // forbids rare covers.
        EXPECT_TRUE(forced.isSpecial());
        EXPECT_TRUE(isIn(forced, "rare"));
        EXPECT_FALSE(Cover(&shelf.engine(), nullptr, nullptr, true, "rock", true).isSpecial());
    }
    // At chance 1 every cover becomes rare unless forbidden, without the force flag.
    ResourceManager::instance().setPropertyInt("rare_chance", 1);
    EXPECT_TRUE(Cover(&shelf.engine(), nullptr, nullptr, false, "rock", false).isSpecial());
    EXPECT_FALSE(Cover(&shelf.engine(), nullptr, nullptr, false, "rock", true).isSpecial());
}

TEST_F(CoverDealTest, ARareCoverShowsTheRecordThePlayerLooksFor)
{
    const std::string wanted = GamePieces::savedCoverPath("rare", shelf.pieces().bundledCovers("rare").back());
    // A forced rare cover shows the record the player looks for, here the last bundled rare cover,
    // every time.
    player.recordToFind = wanted;
    for (int i = 0; i < 5; ++i) {
        const Cover cover(&shelf.engine(), nullptr, &player, true, "", false);
        EXPECT_EQ(cover.imagePath(), wanted);
    }
}

TEST_F(CoverDealTest, AnEmptyGenreFolderIsAnErrorNamingIt)
{
    fs::remove(coverFolder("disco"));
    fs::create_directory(coverFolder("disco"));
    try {
        Cover(&shelf.engine(), nullptr, nullptr, false, "disco", false);
        ADD_FAILURE() << "a cover from an empty folder";
    } catch (const std::runtime_error& error) {
        // The message names the genre folder under the cover root.
        EXPECT_STREQ(error.what(), "No cover images in the folder offlineDemo/covers\\static\\disco");
    }
    // The failed constructor leaves no genre icon sprite in the engine.
    EXPECT_TRUE(spritesNamed(shelf.engine(), "genreIcon_disco").empty()) << "nothing is left of it";
}

// A cover cut short on disk would be dealt with a grey half: it leaves the
// cache and another is dealt; a folder of nothing else is an empty folder.
TEST_F(CoverDealTest, ADamagedPictureLeavesTheCacheAndAnotherIsDealt)
{
    const std::vector<std::string> jazz = shelf.pieces().bundledCovers("jazz");
    fs::remove_all(coverFolder("classical"));
    fs::create_directory(coverFolder("classical"));
    // The classical folder gets one whole jazz picture and one file holding only the first half of
    // another picture's bytes.
    fs::copy_file(coverFolder("jazz") / jazz[0], coverFolder("classical") / jazz[0]);
    std::ifstream wholeFile(coverFolder("jazz") / jazz[1], std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(wholeFile), {}};
    const fs::path damaged = coverFolder("classical") / "Someone - Something - B000000000.jpg";
    std::ofstream(damaged, std::ios::binary) << whole.substr(0, whole.size() / 2);
    // Seed 7 makes the first draws from the folder the same on every run.
    platform::Random::seed(7);
    for (int i = 0; i < 10; ++i) {
        const Cover cover(&shelf.engine(), nullptr, nullptr, false, "classical", false);
        // The third field is the part after the last " - " without ".jpg", so every cover is the
        // whole picture; e.g. "A - B - C.jpg" gives third field "C".
        EXPECT_EQ(cover.thirdField() + ".jpg", jazz[0].substr(jazz[0].rfind(" - ") + 3));
    }
    // The cut file is deleted from disk when it fails to load, and the whole picture is dealt
    // instead.
    EXPECT_FALSE(fs::exists(damaged));

    std::ofstream(damaged, std::ios::binary) << "not a picture";
    fs::remove(coverFolder("classical") / jazz[0]);
    CoverCatalogue::destroyInstance();
    // With the whole picture gone and only a file that is not a picture, the folder counts as
    // empty after a rebuilt listing, so dealing throws.
    EXPECT_THROW(Cover(&shelf.engine(), nullptr, nullptr, false, "classical", false), std::runtime_error);
    EXPECT_FALSE(fs::exists(damaged));
    // Nothing of the failed cover stays: no label and no genre icon sprite.
    EXPECT_TRUE(spritesNamed(shelf.engine(), "label").empty());
    EXPECT_TRUE(spritesNamed(shelf.engine(), "genreIcon_classical").empty());
}

TEST_F(CoverDealTest, AStoredCoverOpensByItsName)
{
    const std::string file = shelf.pieces().bundledCovers("jazz").front();
    // The name drops the four characters of ".jpg".
    const std::string name = file.substr(0, file.size() - 4);
    const std::unique_ptr<Cover> cover = Cover::fromFile(&shelf.engine(), name, "jazz", false);
    EXPECT_EQ(cover->imagePath(), "offlineDemo/covers\\static\\jazz\\" + file);
    EXPECT_EQ(cover->artist() + " - " + cover->album() + " - " + cover->thirdField(), name);
    // A cover opened from a file gets no genre icon and no halo.
    EXPECT_EQ(cover->getGenreIcon(), nullptr);
    EXPECT_EQ(static_cast<Hoverable*>(cover->getSprite())->getHalo(), nullptr);
    try {
        // The last argument looks in covers\rare instead, where this jazz file does not exist.
        const auto missing = Cover::fromFile(&shelf.engine(), name, "jazz", true);
        ADD_FAILURE() << "found in covers\\rare";
    } catch (const MissingCoverException& error) {
        // The prefix check (rfind at 0) ignores the file name that follows the folder in the
        // message.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot create texture: offlinedemo/covers\\rare\\jazz\\", 0), 0u)
            << error.what();
    }
}

TEST_F(CoverDealTest, ATwinShowsTheSamePictureAndGenre)
{
    const Cover original(&shelf.engine(), nullptr, nullptr, false, "country", false);
    // A twin shares the original's picture and genre, and keeps the artist's letter case.
    const Cover twin(&shelf.engine(), original);
    EXPECT_TRUE(twin.sameImageAs(original));
    EXPECT_EQ(twin.genreName(), "country");
    EXPECT_FALSE(twin.getGenreIcon()->isVisible());
    EXPECT_EQ(twin.artist(), original.artist()) << "its case kept";
}

}
