/*
 * Checks how the cover catalogue lists the image files of each genre folder under the offline save
 * folder's static cover root, and how it picks among them. The tests check which files and folders
 * count, the error when a folder has none, and how a rescan changes a listing that is built once.
 * SetUp writes the settings that point the catalogue at that root and drops any earlier instance.
 * Every test therefore builds its listing from its own files. Picks are drawn from a seeded random
 * source, so they repeat from run to run.
 */
#include "game/pieces/CoverCatalogue.h"
#include "platform/Random.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A cover root of its own under the offline save folder.
class CoverCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static cover folder is set with backslashes, so the paths the catalogue returns join
        // the save folder with "/" and the rest with "\", which inRoot copies.
        files.writeMinimalData({{"cheat_offlineDemo", "1"}, {"folder_static_covers", "covers\\static\\"}});
        // The catalogue is a single shared instance; without this a test would see the listing
        // built from an earlier test's workspace.
        CoverCatalogue::destroyInstance();
        // A fixed seed makes the 60 draws in picks the same every run, so a set of expected files
        // is checked by the same sequence each time.
        platform::Random::seed(3);
    }

    // Dropped again so no instance outlives this workspace's files.
    void TearDown() override { CoverCatalogue::destroyInstance(); }

    void addFile(const std::string& folder, const std::string& name) const
    {
        // Files are written with "/" separators and no content; the tests below check files only
        // by their name and extension.
        files.writeFile("offlineDemo/covers/static/" + folder + "/" + name, "");
    }

    // The files picked from the folder in many tries.
    std::set<std::string> picks(const std::string& folder) const
    {
        std::set<std::string> picked;
        // Sixty draws from a folder of two or three files leave a file unseen only if the random
        // source never lands on it.
        for (int i = 0; i < 60; ++i)
            picked.insert(CoverCatalogue::instance().pickFile(folder));
        return picked;
    }

    static std::string inRoot(const std::string& folder, const std::string& name)
    {
        // This builds the form pickFile returns: the save folder with "/", then the configured
        // folder, genre and file joined with "\".
        return "offlineDemo/covers\\static\\" + folder + "\\" + name;
    }

    TempWorkspace files;
};

TEST_F(CoverCatalogueTest, PicksOnlyTheImagesOfAFolder)
{
    addFile("rock", "A - B - 1.jpg");
    addFile("rock", "C - D - 2.png");
    addFile("rock", "notes.txt");
    addFile("rock", "thumbs.db");
    // The .txt and .db files are never offered, so the set holds just the two pictures.
    EXPECT_EQ(picks("rock"), (std::set<std::string>{inRoot("rock", "A - B - 1.jpg"), inRoot("rock", "C - D - 2.png")}));
}

TEST_F(CoverCatalogueTest, AFolderOfOneFileAlwaysGivesIt)
{
    addFile("jazz", "Only - One - 1.jpg");
    EXPECT_EQ(picks("jazz"), std::set<std::string>{inRoot("jazz", "Only - One - 1.jpg")});
}

TEST_F(CoverCatalogueTest, CvsFoldersAreNeverListedButOtherCasesAre)
{
    // The folder named exactly "CVS" is skipped, while "cvs" in lower case is listed like any
    // genre.
    addFile("CVS", "Entries.jpg");
    addFile("cvs", "Lower - Case - 1.jpg");
    EXPECT_FALSE(CoverCatalogue::instance().hasFiles("CVS"));
    EXPECT_TRUE(CoverCatalogue::instance().hasFiles("cvs"));
}

TEST_F(CoverCatalogueTest, AFolderWithoutImagesIsAnErrorNamingIt)
{
    addFile("disco", "readme.txt");
    // "disco" holds only a text file and "custom" does not exist at all; both fail the same way.
    for (const char* folder : {"disco", "custom"}) {
        try {
            CoverCatalogue::instance().pickFile(folder);
            ADD_FAILURE() << "picked from " << folder;
        } catch (const std::runtime_error& error) {
            // The message ends with the folder name appended to the cover root.
            EXPECT_EQ(error.what(), "No cover images in the folder offlineDemo/covers\\static\\" + std::string(folder));
        }
    }
}

TEST_F(CoverCatalogueTest, AMissingRootListsNothingWithoutError)
{
    // No file was written, so the cover root is missing; building, asking and rescanning must
    // still not throw.
    EXPECT_NO_THROW(CoverCatalogue::instance());
    EXPECT_FALSE(CoverCatalogue::instance().hasFiles("rock"));
    EXPECT_NO_THROW(CoverCatalogue::instance().rescan("rock"));
}

TEST_F(CoverCatalogueTest, AGenreRescanAddsNewFilesAndKeepsTheListOfAVanishedFolder)
{
    addFile("reggae", "First - One - 1.jpg");
    CoverCatalogue& catalogue = CoverCatalogue::instance();
    addFile("reggae", "Second - Two - 2.jpg");
    // The second file was written after instance() built the listing, so only the first can be
    // picked until a rescan.
    EXPECT_EQ(picks("reggae").size(), 1u) << "listed once, on first use";
    catalogue.rescan("reggae");
    EXPECT_EQ(picks("reggae").size(), 2u);
    fs::remove_all(files.root() / "offlineDemo/covers/static/reggae");
    // A rescan of a folder that is gone does not throw and does not empty its listing.
    EXPECT_NO_THROW(catalogue.rescan("reggae"));
    EXPECT_EQ(picks("reggae").size(), 2u) << "the old list stays";
    addFile("techno", "New - Genre - 3.jpg");
    // An empty folder name rescans the whole root, which adds the new "techno" folder and still
    // keeps the vanished "reggae" listing.
    catalogue.rescan("");
    EXPECT_TRUE(catalogue.hasFiles("techno"));
    EXPECT_TRUE(catalogue.hasFiles("reggae"));
}

// pickRandomString draws from the shared random source; with seed 11, 50 draws reach each of the
// three strings.
TEST(PickRandomStringTest, TakesEveryElementInTime)
{
    platform::Random::seed(11);
    const std::vector<std::string> strings = {"a", "b", "c"};
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(pickRandomString(strings));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

}
