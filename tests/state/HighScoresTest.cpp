/*
 * Tests the high-score table and its file. The table keeps at most ten rows, highest first, and
 * places a new row below any older row of equal score. The save store writes the table as
 * highscores.sav in the save folder and reads it back. A missing file is logged and leaves the
 * table alone, and a readable file is taken exactly as written. A file that cannot be read throws,
 * leaves the table unchanged and blocks saving over it, and no temporary file for it may remain
 * after a save.
 */
#include "engine/DebugLog.h"
#include "engine/Utilities.h"
#include "platform/FileSync.h"
#include "state/HighScores.h"
#include "state/SaveStore.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::pair<std::string, int>>;

// Flattens the table into name and score pairs in index order, so that whole tables compare with
// one EXPECT_EQ.
Rows rowsOf(const HighScores& table)
{
    Rows rows;
    for (std::size_t index = 0; index < table.size(); ++index)
        rows.emplace_back(table.nameAt(index), table.scoreAt(index));
    return rows;
}

const Rows defaults = {{"Pindle", 100000}, {"Jorrin", 90000}, {"Vell", 70000}, {"Idrela", 50000},
    {"Torvin", 30000}, {"Quillbarn", 10000}};

// The defaults with these rows put in at these places.
Rows defaultsWith(std::initializer_list<std::pair<std::size_t, std::pair<std::string, int>>> inserted)
{
    // Places are applied in the given order, each into the list as already grown. For example, {5,
    // E} then {7, A} puts A after both E and the pushed-down last default.
    Rows rows = defaults;
    for (const auto& [place, row] : inserted)
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), row);
    return rows;
}

TEST(HighScoresTest, StartsWithTheSixMadeUpPlayers)
{
    EXPECT_EQ(rowsOf(HighScores()), defaults);
}

struct InsertCase {
    std::string name;
    Rows inserted;
    Rows table;
};
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class HighScoresInsertTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(HighScoresInsertTest, KeepsTheBestTenHighestFirstOlderEntriesFirstAmongEquals)
{
    HighScores table;
    for (const auto& [name, score] : GetParam().inserted)
        table.insert(name, score);
    EXPECT_EQ(rowsOf(table), GetParam().table);
}

// Ties go below, so Ann at 90000 lands at place 2, under Jorrin. With four rows added the table
// holds ten. An eleventh at or below the last score, 2, is then dropped, while E at 20000 goes in
// at place 5 and pushes D out.
INSTANTIATE_TEST_SUITE_P(Inserts, HighScoresInsertTest,
    ::testing::Values(InsertCase{"NewBest", {{"Ann", 150000}}, defaultsWith({{0, {"Ann", 150000}}})},
        InsertCase{"EqualToTheBestGoesBelowIt", {{"Ann", 100000}}, defaultsWith({{1, {"Ann", 100000}}})},
        InsertCase{"EqualToTheSecondGoesBelowIt", {{"Ann", 90000}}, defaultsWith({{2, {"Ann", 90000}}})},
        InsertCase{"OneMoreThanTheSecondGoesAboveIt", {{"Ann", 90001}}, defaultsWith({{1, {"Ann", 90001}}})},
        InsertCase{"EqualToTheLastGoesBelowIt", {{"Ann", 10000}}, defaultsWith({{6, {"Ann", 10000}}})},
        InsertCase{"NothingFromTheMainMenuIsStillAnEntry", {{"", 0}}, defaultsWith({{6, {"", 0}}})},
        InsertCase{"EqualScoresStayInTheOrderTheyCame", {{"Ann", 50000}, {"Bob", 50000}, {"Ann", 50000}},
            defaultsWith({{4, {"Ann", 50000}}, {5, {"Bob", 50000}}, {6, {"Ann", 50000}}})},
        InsertCase{"TheSameNameTwiceIsTwoEntries", {{"Ann", 20000}, {"Ann", 20000}},
            defaultsWith({{5, {"Ann", 20000}}, {6, {"Ann", 20000}}})},
        InsertCase{"TheTenthEntryStays", {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}},
            defaultsWith({{6, {"A", 5}}, {7, {"B", 4}}, {8, {"C", 3}}, {9, {"D", 2}}})},
        InsertCase{"AnEleventhThatIsLowestGoesAtOnce", {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}, {"E", 1}},
            defaultsWith({{6, {"A", 5}}, {7, {"B", 4}}, {8, {"C", 3}}, {9, {"D", 2}}})},
        InsertCase{"AnEleventhEqualToTheLastGoesAtOnce", {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}, {"E", 2}},
            defaultsWith({{6, {"A", 5}}, {7, {"B", 4}}, {8, {"C", 3}}, {9, {"D", 2}}})},
        InsertCase{"AHigherEleventhPushesTheLastOut", {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}, {"E", 20000}},
            defaultsWith({{5, {"E", 20000}}, {7, {"A", 5}}, {8, {"B", 4}}, {9, {"C", 3}}})}),
    CaseName());

// The data tables, written before the save store looks for its folder.
struct DataWorkspace : TempWorkspace {
    // The workspace member is declared before the save store, so the tables are written before the
    // store is built.
    DataWorkspace() { writeMinimalData(); }
};

// The table's file through the game's save store.
class HighScoresFileTest : public ::testing::Test {
protected:
    // Enables the log, whose file test-log.txt is read back by the missing-file test.
    HighScoresFileTest() { enableFlag(log); }

    fs::path file() const { return workspace.dataHome() / "Vintra" / "highscores.sav"; }
    // The path is relative to the workspace root, as writeFile and readFile take their paths.
    std::string relative() const { return fs::relative(file(), workspace.root()).string(); }

    DataWorkspace workspace;
    DebugLog log{"test-log.txt"};
    SaveStore store{getSaveFolder(), log};
};

TEST_F(HighScoresFileTest, IsHighscoresSavInTheSaveFolder)
{
    EXPECT_EQ(store.highScoresFilePath(), getSaveFolder() + "highscores.sav");
}

TEST_F(HighScoresFileTest, RoundTripKeepsEveryEntryInItsOrder)
{
    HighScores saved;
    saved.insert("Ann Lee", 1234567);
    saved.insert("", 0);
    saved.insert("Bob", -5);
    store.saveHighScores(saved);

    HighScores loaded;
    // The loaded table starts with a different row, so equality shows that loading replaces what
    // was there.
    loaded.insert("Someone else", 99);
    store.loadHighScores(loaded);
    EXPECT_EQ(rowsOf(loaded), rowsOf(saved));
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE(fs::exists(platform::temporaryFileFor(file())));
}

TEST_F(HighScoresFileTest, AMissingFileLeavesTheTableAndLogs)
{
    HighScores table;
    store.loadHighScores(table);
    EXPECT_EQ(rowsOf(table), defaults);
    // The log holds just this one line, and a load does not create the file.
    EXPECT_EQ(workspace.readFile("test-log.txt"), "0: High scores save file nonexistent, not loading high scores.\n");
    EXPECT_FALSE(fs::exists(file()));
}

const std::string header = "22 serialization::archive 18 ";
// Two entries, "Ann" 500 and "Bob" 900: taken as they are, unsorted.
const std::string twoEntries = "0 0 0 0 2 0 0 0 3 Ann 500 3 Bob 900\n";

TEST_F(HighScoresFileTest, AFileIsTakenAsItIsWithoutSortingOrCutting)
{
    // Twelve entries with scores 0 to 11 are more than ten and lowest first, yet a load keeps all
    // twelve and leaves "a" first.
    std::string twelve = "0 0 0 0 12 0 0 0";
    for (int entry = 0; entry < 12; ++entry)
        twelve += " 1 " + std::string(1, static_cast<char>('a' + entry)) + " " + std::to_string(entry);
    for (const auto& [content, size, firstName] :
        {std::tuple{twoEntries, 2u, "Ann"}, std::tuple{twelve + "\n", 12u, "a"}}) {
        workspace.writeFile(relative(), header + content);
        HighScores table;
        store.loadHighScores(table);
        EXPECT_EQ(table.size(), size);
        EXPECT_EQ(table.nameAt(0), firstName);
    }
}

struct CorruptCase {
    std::string name;
    std::string content;
};
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptHighScoresFileTest : public HighScoresFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptHighScoresFileTest, FailsWithTheMessageKeepsTheTableAndIsNeverSavedOver)
{
    workspace.writeFile(relative(), GetParam().content);
    HighScores table;
    // Every load failure starts with this text and must add a reason after it.
    const std::string loadError = "Unable to load high scores save file. The file may be locked or corrupted: ";
    try {
        store.loadHighScores(table);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind(loadError, 0), 0u) << error.what();
        EXPECT_GT(std::string(error.what()).size(), loadError.size()) << "the reason is missing";
    }
    EXPECT_EQ(rowsOf(table), defaults);

    // The table is changed so that a save would write something different, yet the file must still
    // hold exactly what was written.
    table.insert("Ann", 5000);
    try {
        store.saveHighScores(table);
        ADD_FAILURE() << "saved over a file that could not be read";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Unable to save high scores: ", 0), 0u) << error.what();
    }
    EXPECT_EQ(workspace.readFile(relative()), GetParam().content);
}

// Apart from the first three, each file differs in one way from header plus twoEntries, which
// loads cleanly. The differences are: cut short, a count or length out of range, a score that is
// not a number or does not fit, or a version or layout the loader does not take.
INSTANTIATE_TEST_SUITE_P(Files, CorruptHighScoresFileTest,
    ::testing::Values(CorruptCase{"Empty", ""},
        CorruptCase{"Garbage", "high scores: Ann 500\n"},
        CorruptCase{"BinaryGarbage", std::string("\0\xff\x7f\x01", 4)},
        CorruptCase{"OnlyTheHeader", header},
        CorruptCase{"CutInTheCount", header + "0 0 0 0"},
        CorruptCase{"CutInAName", header + "0 0 0 0 2 0 0 0 3 An"},
        CorruptCase{"CutBeforeAScore", header + "0 0 0 0 2 0 0 0 3 Ann 500 3 Bob"},
        CorruptCase{"FewerEntriesThanCounted", header + "0 0 0 0 3 0 0 0 3 Ann 500 3 Bob 900\n"},
        CorruptCase{"HugeCount", header + "0 0 0 0 4000000000 0 0 0 3 Ann 500"},
        CorruptCase{"HugeNameLength", header + "0 0 0 0 1 0 0 0 3000000000 Ann 500"},
        CorruptCase{"NegativeCount", header + "0 0 0 0 -1 0 0 0 3 Ann 500"},
        CorruptCase{"ScoreNotANumber", header + "0 0 0 0 1 0 0 0 3 Ann lots\n"},
        CorruptCase{"ScoreTooLarge", header + "0 0 0 0 1 0 0 0 3 Ann 99999999999\n"},
        CorruptCase{"NewerTableVersion", header + "0 1 0 0 2 0 0 0 3 Ann 500 3 Bob 900\n"},
        CorruptCase{"NewerEntryVersion", header + "0 0 0 0 2 0 0 1 3 Ann 500 3 Bob 900\n"},
        CorruptCase{"NewerArchive", "22 serialization::archive 99 " + twoEntries},
        CorruptCase{"AnotherFileKind", "22 serialization::archive 18 0 0 0 0 2 0 3 Ann 3 Bob 3 Bob\n"}),
    CaseName());

TEST_F(HighScoresFileTest, TheCorruptCasesAreOtherwiseValidFiles)
{
    // Proves that the header and body the corrupt cases are built from load on their own.
    workspace.writeFile(relative(), header + twoEntries);
    HighScores table;
    store.loadHighScores(table);
    EXPECT_EQ(rowsOf(table), (Rows{{"Ann", 500}, {"Bob", 900}}));
}

TEST_F(HighScoresFileTest, ASaveThatCannotReplaceTheFileReportsAndKeepsIt)
{
    // A directory with something in it sits where the file goes, so a save cannot replace it.
    fs::create_directories(file() / "in-the-way");
    try {
        store.saveHighScores(HighScores());
        ADD_FAILURE() << "saved";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Unable to save high scores: ", 0), 0u) << error.what();
    }
    EXPECT_TRUE(fs::is_directory(file() / "in-the-way"));
    EXPECT_FALSE(fs::exists(platform::temporaryFileFor(file())));
}

}
