/*
 * Tests the free helpers: string splitting and replacing, file-name cleanup, number words, point
 * distance, the random helpers, the choice of save folder and the listing of image files. The
 * string tests are parameterised, and each case prints as its name. The random tests seed
 * platform::Random first, so every run draws the same sequence and the checks repeat. The
 * save-folder and file tests run inside a TempWorkspace that writes the data and properties they
 * read, and they pass backslash paths to the helpers.
 */
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "platform/Random.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <set>

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    std::string separator;
    Pieces expected;
};

// Lets gtest print a case as its name alone in the test output.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitStringTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStringTest, AppendsThePiecesBetweenSeparators)
{
    // The output starts with one piece already in it, so the check shows splitString appends to
    // the vector rather than replacing its contents.
    Pieces out = {"kept"};
    splitString(GetParam().text, GetParam().separator, out);
    Pieces expected = {"kept"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(out, expected);
}

// The cases show every separator splits, even with nothing beside it. Empty text gives one empty
// piece, "a,,b" gives an empty middle piece and "a|" gives an empty last piece.
INSTANTIATE_TEST_SUITE_P(Cases, SplitStringTest,
    ::testing::Values(
        SplitCase{"CoverName", "Artist - Album - B000", " - ", {"Artist", "Album", "B000"}},
        SplitCase{"NoSeparator", "plain", ",", {"plain"}},
        SplitCase{"Empty", "", ",", {""}},
        SplitCase{"DoubleSeparator", "a,,b", ",", {"a", "", "b"}},
        SplitCase{"TrailingSeparator", "a|", "|", {"a", ""}}),
    CaseName());

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string from;
    std::string to;
    std::string expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, Replaces)
{
    std::string text = GetParam().text;
    replaceAll(text, GetParam().from, GetParam().to);
    EXPECT_EQ(text, GetParam().expected);
}

// FormedByReplacement shows an occurrence created by a replacement is replaced as well ("aab" to
// "ab" to "b"). ReplacementHoldsSearched shows freshly inserted text is not searched again. An
// empty search string leaves the text unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTest,
    ::testing::Values(
        ReplaceCase{"Placeholder", "Hi PLAYERNAME, PLAYERNAME!", "PLAYERNAME", "Ann", "Hi Ann, Ann!"},
        ReplaceCase{"Absent", "no marker here", "VAR1", "7", "no marker here"},
        ReplaceCase{"FormedByReplacement", "aab", "ab", "b", "b"},
        ReplaceCase{"ReplacementHoldsSearched", "a-a", "a", "aa", "aa-aa"},
        ReplaceCase{"EmptyFrom", "text", "", "x", "text"}),
    CaseName());

TEST(UtilitiesTest, SanitizeFileNameBlanksForbiddenCharacters)
{
    EXPECT_EQ(sanitizeFileName("Who: Are You? a/b\\c*d\"e<f>g|h"), "Who  Are You  a b c d e f g h");
    EXPECT_EQ(sanitizeFileName("Plain Name - 01"), "Plain Name - 01");
}

TEST(UtilitiesTest, NumberWords)
{
    // Words exist for 0 through 20; 21 and negative numbers give "ERROR".
    EXPECT_EQ(numberWord(0), "ZERO");
    EXPECT_EQ(numberWord(7), "SEVEN");
    EXPECT_EQ(numberWord(13), "THIRTEEN");
    EXPECT_EQ(numberWord(20), "TWENTY");
    EXPECT_EQ(numberWord(21), "ERROR");
    EXPECT_EQ(numberWord(-1), "ERROR");
}

TEST(UtilitiesTest, PointDistance)
{
    // The distance is Euclidean: a 3-4 offset gives 5 in any direction, and equal points give 0.
    EXPECT_DOUBLE_EQ(pointDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(pointDistance(10, 10, 10, 10), 0.0);
    EXPECT_DOUBLE_EQ(pointDistance(-3, 0, 0, -4), 5.0);
}

TEST(RandomHelpersTest, RandomIntStaysInItsInclusiveRangeAndReachesBothEnds)
{
    platform::Random::seed(12345);
    std::set<int> seen;
    // All 5000 draws of 1 to 6 must stay in range and, with this seed, reach all six values. Equal
    // bounds must return that bound.
    for (int i = 0; i < 5000; ++i) {
        const int value = randomInt(1, 6);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 6u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(randomInt(5, 5), 5);
}

TEST(RandomHelpersTest, WideRangesDoNotOverflow)
{
    platform::Random::seed(99);
    // Only the bounds are checked here, up to INT_MAX, where high - low + 1 no longer fits in an
    // int.
    for (const int high : {60000, 250000, INT_MAX}) {
        for (int i = 0; i < 5000; ++i) {
            const int value = randomInt(0, high);
            ASSERT_GE(value, 0);
            ASSERT_LE(value, high);
        }
    }
}

TEST(RandomHelpersTest, RandomChanceFollowsTheThousandStepDraw)
{
    // Replay the sequence to know each draw r = next * 1000 / 32768 + 1.
    platform::Random::seed(7);
    // Each draw maps next() onto 1 to 1000. For example, next 16384 gives 16384 * 1000 / 32768 + 1
    // = 501.
    std::vector<int> draws;
    for (int i = 0; i < 3000; ++i)
        draws.push_back(platform::Random::next() * 1000 / 32768 + 1);

    const struct {
        float probability;
    } cases[] = {{0.0f}, {0.001f}, {0.5f}, {1.0f}, {-0.5f}, {2.0f}};
    // Reseeding before each probability replays the same draws, so each randomChance call must
    // take exactly one next(). It is true when probability * 1000 >= r: 0 and -0.5 never, 0.001
    // only when r = 1, 0.5 for r up to 500, and 1 and 2 always.
    for (const auto& c : cases) {
        platform::Random::seed(7);
        for (int r : draws)
            ASSERT_EQ(randomChance(c.probability), c.probability * 1000 >= r) << c.probability << " draw " << r;
    }
}

TEST(RandomHelpersTest, SeededSequenceRepeats)
{
    // Reseeding with 42 must restart the sequence, so the first two values repeat.
    platform::Random::seed(42);
    const int first = platform::Random::next();
    const int second = platform::Random::next();
    platform::Random::seed(42);
    EXPECT_EQ(platform::Random::next(), first);
    EXPECT_EQ(platform::Random::next(), second);
    // The classic sequence: seed 1 gives 41, 18467, 6334.
    platform::Random::seed(1);
    EXPECT_EQ(platform::Random::next(), 41);
    EXPECT_EQ(platform::Random::next(), 18467);
    EXPECT_EQ(platform::Random::next(), 6334);
}

TEST(SaveFolderTest, OfflineDemoSwitchWins)
{
    TempWorkspace workspace;
    // With cheat_offlineDemo set to 1, the save folder is the relative offlineDemo/, whatever the
    // user data folder holds.
    workspace.writeMinimalData({{"cheat_offlineDemo", "1"}});
    EXPECT_EQ(getSaveFolder(), "offlineDemo/");
}

TEST(SaveFolderTest, UserDataFolderHoldsVintra)
{
    TempWorkspace workspace;
    workspace.writeMinimalData();
    // Without the switch, saves go in a Vintra folder under the workspace's data home, with a
    // trailing slash.
    EXPECT_EQ(getSaveFolder(), (workspace.dataHome() / "Vintra").string() + "/");
}

TEST(SaveFolderTest, UnusableUserFolderFallsBackToDataSaved)
{
    TempWorkspace workspace;
    workspace.writeMinimalData();
    // A regular file named blocker, with XDG_DATA_HOME pointing below it, makes the data folder
    // impossible to create, so the helper falls back to data/saved/.
    workspace.writeFile("blocker", "a file where the data folder should be");
    setenv("XDG_DATA_HOME", (workspace.root() / "blocker" / "share").c_str(), 1);
    EXPECT_EQ(getSaveFolder(), "data/saved/");
}

TEST(SaveFolderTest, MissingSwitchThrows)
{
    TempWorkspace workspace;
    // Properties and assets are written but leave out cheat_offlineDemo, and reading the missing
    // switch throws std::runtime_error.
    workspace.writeProperties({{"language", "english"}});
    workspace.writeAssets({});
    EXPECT_THROW(getSaveFolder(), std::runtime_error);
}

TEST(FileListTest, ListsImageNamesSortedAndFailsOnMissingFolder)
{
    TempWorkspace workspace;
    // Rock holds images with lower, upper and mixed-case extensions, plus other files, names that
    // only contain .jpg, and a folder named like an image. The empty folder holds only a dotfile.
    for (const char* name : {"b.jpg", "a.png", "c.gif", "notes.txt", "odd.jpg.bak", "Artist - Album - 1.jpg.part",
             "UPPER.JPG", "Mixed.Png"})
        workspace.writeFile(std::string("covers/static/Rock/") + name, "x");
    workspace.writeFile("covers/static/Rock/sub.png/inside.jpg", "x");
    workspace.writeFile("covers/static/empty/.keep", "");

    // Regular files whose names end in an image extension, in any case.
    const std::vector<std::string> expected = {"Mixed.Png", "UPPER.JPG", "a.png", "b.jpg", "c.gif"};
    // The folder part matches ignoring case, so rock finds Rock. Names come back sorted by byte
    // value, which puts uppercase initials first.
    EXPECT_EQ(listImageFiles("covers\\static\\rock\\*.*"), expected);
    // *.jpg matches the extension in any case, so UPPER.JPG is listed.
    EXPECT_EQ(listImageFiles("covers\\static\\Rock\\*.jpg"), (std::vector<std::string>{"UPPER.JPG", "b.jpg"}));
    EXPECT_TRUE(listImageFiles("covers\\static\\empty\\*.*").empty());
    // A missing folder must throw runtime_error with exactly the message "Invalid File Handle.";
    // FAIL marks the test failed if the call returns instead.
    try {
        listImageFiles("covers\\static\\jazz\\*.*");
        FAIL() << "a missing folder must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid File Handle.");
    }
}

TEST(FileListTest, FileExistsFindsReadableFilesIgnoringCase)
{
    TempWorkspace workspace;
    workspace.writeFile("data/images/logo.png", "x");
    // Backslash paths are accepted, and both folder and file names match ignoring case.
    EXPECT_TRUE(fileExists("data\\images\\logo.png"));
    EXPECT_TRUE(fileExists("data\\Images\\LOGO.png"));
    EXPECT_FALSE(fileExists("data\\images\\missing.png"));
}

}

namespace {

TEST(RandomShuffleTest, ASeedGivesTheSameOrderOfTheSameElements)
{
    const std::vector<int> ordered = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Copies the fixed input, seeds the generator and shuffles, so equal seeds must give equal
    // orders.
    const auto shuffled = [&ordered](std::uint32_t seed) {
        std::vector<int> values = ordered;
        platform::Random::seed(seed);
        randomShuffle(values.begin(), values.end());
        return values;
    };
    // Seed 17 must change the order while keeping the same elements.
    const std::vector<int> first = shuffled(17);
    EXPECT_EQ(shuffled(17), first);
    EXPECT_NE(first, ordered);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), ordered.begin()));
    std::set<std::vector<int>> orders;
    // Twenty different seeds, all multiples of 7919, must give more than 15 distinct orders, which
    // shows the seed steers the shuffle.
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
        orders.insert(shuffled(seed * 7919));
    EXPECT_GT(orders.size(), 15u);
}

TEST(RandomShuffleTest, ShortRangesStayAsTheyAre)
{
    // An empty range and a one-element range are left unchanged.
    std::vector<int> none;
    randomShuffle(none.begin(), none.end());
    std::vector<int> one = {5};
    randomShuffle(one.begin(), one.end());
    EXPECT_EQ(one, std::vector<int>{5});
}

}
