/*
 * Tests SaveStore against a temporary data folder: saving and loading an Inventory and a Profiles
 * list, the file names it builds from profile names, older archive layouts, and its failures. Each
 * test gets a fresh workspace with unlock goal tables and a debug log. The store is built only
 * after both exist, so its files land inside the workspace. A damaged file must fail to load
 * without changing the file or the object in memory, and a file that failed to load is then
 * refused for saving. Saves pass through a temporary file beside the target. A listener set with
 * reportFailuresTo receives one report per failure instead of an exception.
 */
#include "engine/DebugLog.h"
#include "engine/Utilities.h"
#include "platform/FileSync.h"
#include "state/Inventory.h"
#include "state/Profiles.h"
#include "state/SaveFailureListener.h"
#include "state/SaveStore.h"
#include "state/UnlockGoals.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/TempWorkspace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace fs = std::filesystem;

namespace {

// Data tables with the unlock goals that a load brings up to date.
struct SaveWorkspace : TempWorkspace {
    // With goals of 0, 5, 10, 20 and so on up to 640, a collected count of 100 reaches stage 5 and
    // a count of 3 stays at stage 0, as the stage test expects.
    SaveWorkspace()
    {
        writeMinimalData({{"unlockGoal0", "0"}, {"unlockGoal1", "5"}, {"unlockGoal2", "10"},
            {"unlockGoal3", "20"}, {"unlockGoal4", "40"}, {"unlockGoal5", "80"},
            {"unlockGoal6", "160"}, {"unlockGoal7", "320"}, {"unlockGoal8", "640"}});
        // The shared UnlockGoals instance is dropped so its next use reads these tables and not
        // tables left over from an earlier test.
        UnlockGoals::destroyInstance();
    }
    // It is dropped again on teardown so no later test keeps goals tied to this deleted workspace.
    ~SaveWorkspace() { UnlockGoals::destroyInstance(); }
};

// Counts up while the next stage is unlocked, giving the highest stage reached without a gap. It
// reads the shared instance, which loadInventory updates, as the stage test shows.
int unlockStage()
{
    int stage = 0;
    while (stage < UnlockGoals::lastStage && UnlockGoals::instance().isUnlocked(stage + 1))
        ++stage;
    return stage;
}

// A collection that sets every saved member: the rock album twice so its count is 2, a rare cover,
// one flag on and one off, and settings that differ from the defaults.
Inventory collection()
{
    Inventory inventory;
    inventory.addCover("rock: A - B - X", false);
    inventory.addCover("rock: A - B - X", false);
    inventory.addCover("jazz: Sonny - Blue Notes - B0JAZZ", false);
    inventory.addCover("rare: C - D - Y", true);
    inventory.flags["playedBefore"] = true;
    inventory.flags["tip_drag"] = false;
    // Stored without the space: the round trip expects hiphop in both the saved and the loaded
    // copy.
    inventory.setMusicStyle("hip hop");
    inventory.setCustomListId("mylist-42");
    inventory.musicMuted = true;
    inventory.soundVolume = 35;
    inventory.windowed = true;
    return inventory;
}

// Compares only what a save writes. countBeforeLastAddition is left out because a load keeps the
// in-memory value.
void expectSameSavedState(const Inventory& actual, const Inventory& expected)
{
    EXPECT_EQ(actual.albumCounts, expected.albumCounts);
    EXPECT_EQ(actual.rareKeys, expected.rareKeys);
    EXPECT_EQ(actual.collectedCount, expected.collectedCount);
    EXPECT_EQ(actual.musicStyle, expected.musicStyle);
    EXPECT_EQ(actual.getCustomListId(), expected.getCustomListId());
    EXPECT_EQ(actual.musicMuted, expected.musicMuted);
    EXPECT_EQ(actual.soundsMuted, expected.soundsMuted);
    EXPECT_EQ(actual.musicVolume, expected.musicVolume);
    EXPECT_EQ(actual.soundVolume, expected.soundVolume);
    EXPECT_EQ(actual.windowed, expected.windowed);
    EXPECT_EQ(actual.flags, expected.flags);
}

class SaveStoreTest : public ::testing::Test {
protected:
    // The log is enabled so the missing-file tests can compare its text.
    SaveStoreTest() { enableFlag(log); }

    // Expected paths are built separately under the workspace's data home, so the tests check the
    // store's own paths instead of repeating them.
    fs::path saveFolder() const { return workspace.dataHome() / "Vintra"; }
    fs::path inventoryFile(const std::string& profile) const { return saveFolder() / (profile + "_inventory.sav"); }
    fs::path profilesFile() const { return saveFolder() / "profiles.sav"; }

    // The workspace takes paths relative to its root, so absolute save paths are converted first.
    void writeSaveFile(const fs::path& path, const std::string& content) const
    {
        workspace.writeFile(fs::relative(path, workspace.root()).string(), content);
    }
    std::string readSaveFile(const fs::path& path) const
    {
        return workspace.readFile(fs::relative(path, workspace.root()).string());
    }

    SaveWorkspace workspace;
    DebugLog log{"test-log.txt"};
    // Members are initialised in declaration order, so the save folder is resolved after the
    // workspace exists and the log is ready before the store takes it.
    SaveStore store{getSaveFolder(), log};
};

struct FileNameCase {
    const char* name;
    std::string profile;
    std::string fileName;
};

void PrintTo(const FileNameCase& c, std::ostream* out) { *out << c.name; }

class InventoryFileNameTest : public SaveStoreTest, public ::testing::WithParamInterface<FileNameCase> {};

// The path is the save folder plus the profile name plus _inventory.sav, without cleaning: spaces,
// an empty name and the text PROFILE all pass through unchanged.
TEST_P(InventoryFileNameTest, IsTheProfileNameAndTheSuffixInTheSaveFolder)
{
    EXPECT_EQ(store.inventoryFilePath(GetParam().profile), getSaveFolder() + GetParam().fileName);
    // Saving an empty inventory shows that the computed path is the one actually written.
    store.saveInventory(Inventory(), GetParam().profile);
    EXPECT_TRUE(fs::is_regular_file(saveFolder() / GetParam().fileName));
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryFileNameTest,
    ::testing::Values(
        FileNameCase{"Plain", "Ann", "Ann_inventory.sav"},
        FileNameCase{"Spaces", "Ann Lee 2", "Ann Lee 2_inventory.sav"},
        FileNameCase{"NoProfile", "", "_inventory.sav"},
        FileNameCase{"Placeholder", "PROFILE", "PROFILE_inventory.sav"},
        FileNameCase{"PlaceholderInside", "MyPROFILEx", "MyPROFILEx_inventory.sav"}),
    CaseName());

// Names with a slash, a backslash or a parent reference are refused by both the path query and the
// save before anything is written.
TEST_F(SaveStoreTest, AProfileNameThatIsNoFileNameNeverReachesTheDisk)
{
    for (const char* name : {"../escape", "a/b", "x\\y"}) {
        EXPECT_THROW(store.inventoryFilePath(name), std::runtime_error) << name;
        EXPECT_THROW(store.saveInventory(Inventory(), name), std::runtime_error) << name;
    }
    // This is one folder above the save folder, where ../escape would have landed.
    EXPECT_FALSE(fs::exists(workspace.dataHome() / "escape_inventory.sav"));
}

TEST_F(SaveStoreTest, InventoryRoundTripKeepsEverySavedMember)
{
    const Inventory saved = collection();
    store.saveInventory(saved, "Ann");

    Inventory loaded;
    // Set before loading to show that a load leaves this member alone.
    loaded.countBeforeLastAddition = 2;
    store.loadInventory(loaded, "Ann");

    expectSameSavedState(loaded, saved);
    EXPECT_EQ(loaded.musicStyle, "hiphop");
    EXPECT_EQ(loaded.countBeforeLastAddition, 2);
    // A finished save leaves no temporary file next to the target.
    EXPECT_FALSE(fs::exists(platform::temporaryFileFor(inventoryFile("Ann"))));
}

// Empty text as an album key, a flag name and a profile name must be written in a form that reads
// back.
TEST_F(SaveStoreTest, EmptyTextsSurviveTheRoundTrip)
{
    Inventory saved;
    saved.addCover("", false);
    saved.flags[""] = true;
    store.saveInventory(saved, "");

    // Loading into a full collection shows that the load replaces the contents instead of merging
    // with them.
    Inventory loaded = collection();
    store.loadInventory(loaded, "");
    expectSameSavedState(loaded, saved);
}

TEST_F(SaveStoreTest, ProfilesRoundTrip)
{
    Profiles saved;
    saved.add("Ann");
    saved.add("Bob 2");
    saved.add("Ann");
    saved.setCurrentName("Bob 2");
    store.saveProfiles(saved);

    Profiles loaded;
    // Old is in the list beforehand, so matching lists afterwards prove the load replaces the
    // names, keeping the duplicate Ann.
    loaded.add("Old");
    store.loadProfiles(loaded);
    EXPECT_EQ(loaded.getNames(), saved.getNames());
    EXPECT_EQ(loaded.currentName(), "Bob 2");
}

// The second, smaller save must replace the first completely, leaving none of its albums or
// settings.
TEST_F(SaveStoreTest, ASaveReplacesTheOldFile)
{
    store.saveInventory(collection(), "Ann");
    Inventory fewer;
    fewer.addCover("disco: E - F - G", false);
    store.saveInventory(fewer, "Ann");

    Inventory loaded;
    store.loadInventory(loaded, "Ann");
    expectSameSavedState(loaded, fewer);
}

// A missing file is not an error: the collection is emptied as Inventory::clear empties it, the
// settings stay, one line is logged, and no file is created.
TEST_F(SaveStoreTest, MissingInventoryClearsTheCollectionKeepsTheSettingsAndLogs)
{
    Inventory inventory = collection();
    store.loadInventory(inventory, "Newcomer");

    Inventory expected = collection();
    expected.clear();
    expectSameSavedState(inventory, expected);
    EXPECT_EQ(workspace.readFile("test-log.txt"), "0: Inventory save file nonexistent, not loading inventory.\n");
    EXPECT_FALSE(fs::exists(inventoryFile("Newcomer")));
}

// Unlike the inventory, a missing profiles file leaves the list as it was.
TEST_F(SaveStoreTest, MissingProfilesLeaveTheListAndLog)
{
    Profiles profiles;
    profiles.add("Ann");
    store.loadProfiles(profiles);
    EXPECT_EQ(profiles.getNames(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(workspace.readFile("test-log.txt"), "0: Profiles save file nonexistent, not loading profiles.\n");
    EXPECT_FALSE(fs::exists(profilesFile()));
}

// The shared goal table is recomputed from each loaded profile. 100 reaches goal 80 but not 160,
// giving stage 5, and 3 is below goal 5, giving stage 0. A missing profile loaded straight after
// Veteran also falls back to 0.
TEST_F(SaveStoreTest, EachProfileLoadSetsTheStageFromThatProfileAlone)
{
    Inventory veteran;
    veteran.collectedCount = 100;
    store.saveInventory(veteran, "Veteran");
    Inventory beginner;
    beginner.collectedCount = 3;
    store.saveInventory(beginner, "Beginner");

    Inventory inventory;
    store.loadInventory(inventory, "Veteran");
    EXPECT_EQ(unlockStage(), 5);
    store.loadInventory(inventory, "Beginner");
    EXPECT_EQ(unlockStage(), 0);
    store.loadInventory(inventory, "Veteran");
    store.loadInventory(inventory, "Newcomer");
    EXPECT_EQ(unlockStage(), 0);
}

// Saved before the player's own list existed: class version 0, no list id.
struct OldFileCase {
    const char* name;
    std::string content;
};

void PrintTo(const OldFileCase& c, std::ostream* out) { *out << c.name; }

class OldInventoryFileTest : public SaveStoreTest, public ::testing::WithParamInterface<OldFileCase> {};

// The file has no list id, so the id already in memory survives while everything else comes from
// the file; 12 collected reaches goal 10 but not 20, giving stage 2.
TEST_P(OldInventoryFileTest, LoadsAndKeepsTheListIdInMemory)
{
    writeSaveFile(inventoryFile("Ann"), GetParam().content);
    Inventory inventory;
    inventory.setCustomListId("kept-id");
    store.loadInventory(inventory, "Ann");

    EXPECT_EQ(inventory.getCustomListId(), "kept-id");
    EXPECT_EQ(inventory.musicStyle, "rock");
    EXPECT_EQ(inventory.soundVolume, 60);
    EXPECT_EQ(inventory.flags, (std::map<std::string, bool>{{"playedBefore", true}}));
    EXPECT_EQ(inventory.collectedCount, 12);
    EXPECT_EQ(inventory.albumCounts, (std::map<std::string, int>{{"rock: A - B - X", 2}}));
    EXPECT_EQ(inventory.rareKeys, std::vector<std::string>{"rare: C - D - Y"});
    EXPECT_EQ(unlockStage(), 2);
}

// Both strings hold the same data and differ only in the archive version and in the per-item
// version fields. The second ends in CRLF, so both line endings must load.
INSTANTIATE_TEST_SUITE_P(Layouts, OldInventoryFileTest,
    ::testing::Values(
        // The layout of this boost: element counts are followed by an item version.
        OldFileCase{"CurrentArchive",
            "22 serialization::archive 18 0 0 0 0 70 60 0 4 rock 0 0 1 0 0 0 12 playedBefore 1 12 "
            "0 0 1 0 0 0 15 rock: A - B - X 2 0 0 1 0 15 rare: C - D - Y\n"},
        // The oldest layout boost still reads, without item versions.
        OldFileCase{"OldestArchive",
            "22 serialization::archive 3 0 0 0 0 70 60 0 4 rock 0 0 1 0 0 12 playedBefore 1 12 "
            "0 0 1 0 0 15 rock: A - B - X 2 0 0 1 15 rare: C - D - Y\r\n"}),
    CaseName());

// Damaged files: each load fails with the player's message and changes
// neither the file nor the object in memory.
enum class SaveKind { inventory, profiles };

struct CorruptCase {
    const char* name;
    SaveKind kind;
    std::string content;
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptSaveFileTest : public SaveStoreTest, public ::testing::WithParamInterface<CorruptCase> {
protected:
    // Each row damages one file only: Ann's inventory or the profiles list.
    fs::path file() const
    {
        return GetParam().kind == SaveKind::inventory ? inventoryFile("Ann") : profilesFile();
    }
};

TEST_P(CorruptSaveFileTest, FailsWithTheMessageAndChangesNothing)
{
    writeSaveFile(file(), GetParam().content);
    // Objects with known content, so any partial read from the bad file would show up as a change.
    Inventory inventory = collection();
    Profiles profiles;
    profiles.add("Ann");
    profiles.setCurrentName("Ann");

    std::string message;
    // Only runtime_error is caught. No exception leaves message empty, and the prefix check below
    // then fails.
    try {
        if (GetParam().kind == SaveKind::inventory)
            store.loadInventory(inventory, "Ann");
        else
            store.loadProfiles(profiles);
    } catch (const std::runtime_error& error) {
        message = error.what();
    }

    const std::string expected = GetParam().kind == SaveKind::inventory
        ? "Unable to load inventory save file. The file may be locked or corrupted: "
        : "Unable to load profiles save file. The file may be locked or corrupted: ";
    // The message is the fixed prefix, then a reason, then the full path on its last line, so the
    // player can find the file.
    EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
    const std::size_t fileLine = message.rfind('\n');
    ASSERT_NE(fileLine, std::string::npos) << message;
    // The last newline must come after the prefix, so some reason text lies between the prefix and
    // the path.
    EXPECT_GT(fileLine, expected.size()) << "the reason is missing";
    EXPECT_EQ(message.substr(fileLine + 1), file().string()) << "the file to move aside";
    // The damaged file is left exactly as written.
    EXPECT_EQ(readSaveFile(file()), GetParam().content);
    expectSameSavedState(inventory, collection());
    EXPECT_EQ(profiles.getNames(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(profiles.currentName(), "Ann");
}

const std::string header = "22 serialization::archive 18 ";
// A complete, loadable inventory after the header. The corrupt rows cut or alter it at one point,
// and a later test loads it whole, so each failure comes from that change alone.
const std::string inventoryBody =
    "0 1 0 0 70 70 0 4 rock 0 0 1 0 0 0 12 playedBefore 1 3 0 0 1 0 0 0 15 rock: A - B - X 2 "
    "0 0 1 0 15 rare: C - D - Y 9 mylist-42\n";
const std::string profilesBody = "0 0 0 0 2 0 3 Ann 3 Bob 3 Bob\n";

// The rows cover empty and garbage files, cuts in each section, counts and lengths far beyond the
// data present, a negative count, a boolean out of range, class and archive versions that are too
// new, a wrong signature, and stored profile names that are paths or too long for a file name.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptSaveFileTest,
    ::testing::Values(
        CorruptCase{"InventoryEmpty", SaveKind::inventory, ""},
        CorruptCase{"InventoryGarbage", SaveKind::inventory, "this is not a saved game\n"},
        CorruptCase{"InventoryBinaryGarbage", SaveKind::inventory, std::string("\0\xff\x01\x02", 4)},
        CorruptCase{"InventoryOnlyHeader", SaveKind::inventory, header},
        CorruptCase{"InventoryTruncatedInSettings", SaveKind::inventory, header + "0 1 0 0 70"},
        CorruptCase{"InventoryTruncatedInAText", SaveKind::inventory, header + "0 1 0 0 70 70 0 4 ro"},
        CorruptCase{"InventoryTruncatedInTheAlbums", SaveKind::inventory,
            header + inventoryBody.substr(0, inventoryBody.find("rock: A") + 4)},
        CorruptCase{"InventoryTruncatedBeforeTheListId", SaveKind::inventory,
            header + inventoryBody.substr(0, inventoryBody.find(" 9 mylist"))},
        CorruptCase{"InventoryTruncatedInTheListId", SaveKind::inventory,
            header + inventoryBody.substr(0, inventoryBody.size() - 3)},
        CorruptCase{"InventoryHugeAlbumCount", SaveKind::inventory,
            header + "0 1 0 0 70 70 0 4 rock 0 0 1 0 0 0 12 playedBefore 1 3 0 0 4000000000 0 0 0 15 rock"},
        CorruptCase{"InventoryHugeRareCount", SaveKind::inventory,
            header + "0 1 0 0 70 70 0 4 rock 0 0 0 0 0 0 0 0 0 0 0 0 99999999999 0 3 abc"},
        CorruptCase{"InventoryHugeTextLength", SaveKind::inventory, header + "0 1 0 0 70 70 0 3000000000 rock"},
        CorruptCase{"InventoryNegativeCount", SaveKind::inventory,
            header + "0 1 0 0 70 70 0 4 rock 0 0 -1 0 0 0 12 playedBefore 1"},
        CorruptCase{"InventoryBoolOutOfRange", SaveKind::inventory, header + "0 1 7 0 70 70 0 0  0 0 0 0"},
        CorruptCase{"InventoryNewerClassVersion", SaveKind::inventory, header + "0 2" + inventoryBody.substr(3)},
        CorruptCase{"InventoryNewerArchive", SaveKind::inventory, "22 serialization::archive 99 " + inventoryBody},
        CorruptCase{"InventoryWrongSignature", SaveKind::inventory, "22 serialization::ARCHIVE 18 " + inventoryBody},
        CorruptCase{"ProfilesEmpty", SaveKind::profiles, ""},
        CorruptCase{"ProfilesGarbage", SaveKind::profiles, "<profiles/>"},
        CorruptCase{"ProfilesTruncatedInTheNames", SaveKind::profiles, header + "0 0 0 0 2 0 3 Ann 3 B"},
        CorruptCase{"ProfilesTruncatedBeforeTheCurrentName", SaveKind::profiles, header + "0 0 0 0 2 0 3 Ann 3 Bob"},
        CorruptCase{"ProfilesHugeCount", SaveKind::profiles, header + "0 0 0 0 18446744073709551615 0 3 Ann"},
        CorruptCase{"ProfilesNewerClassVersion", SaveKind::profiles, header + "0 1" + profilesBody.substr(3)},
        CorruptCase{"ProfilesNameWithAPath", SaveKind::profiles, header + "0 0 0 0 1 0 9 ../../etc 0 "},
        CorruptCase{"ProfilesCurrentNameWithAPath", SaveKind::profiles, header + "0 0 0 0 1 0 3 Ann 6 a/b/cd"},
        CorruptCase{"ProfilesNameTooLongForAFile", SaveKind::profiles,
            header + "0 0 0 0 1 0 300 " + std::string(300, 'a') + " 0 "}),
    CaseName());

// Loads the intact bodies that the corrupt rows are built from; the current profile in the
// profiles body is Bob.
TEST_F(SaveStoreTest, TheCorruptCasesAreOtherwiseValidFiles)
{
    writeSaveFile(inventoryFile("Ann"), header + inventoryBody);
    writeSaveFile(profilesFile(), header + profilesBody);
    Inventory inventory;
    Profiles profiles;
    store.loadInventory(inventory, "Ann");
    store.loadProfiles(profiles);
    EXPECT_EQ(inventory.getCustomListId(), "mylist-42");
    EXPECT_EQ(profiles.currentName(), "Bob");
}

// After a failed load, the store refuses to save over that same file, so a damaged save is never
// replaced by the empty objects.
TEST_F(SaveStoreTest, AFileThatCouldNotBeReadIsNotSavedOver)
{
    writeSaveFile(inventoryFile("Ann"), "damaged");
    writeSaveFile(profilesFile(), "damaged too");
    Inventory inventory;
    Profiles profiles;
    EXPECT_THROW(store.loadInventory(inventory, "Ann"), std::runtime_error);
    EXPECT_THROW(store.loadProfiles(profiles), std::runtime_error);

    try {
        store.saveInventory(inventory, "Ann");
        ADD_FAILURE() << "saved over a damaged inventory";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Unable to save inventory: ", 0), 0u) << error.what();
    }
    EXPECT_THROW(store.saveProfiles(profiles), std::runtime_error);
    EXPECT_EQ(readSaveFile(inventoryFile("Ann")), "damaged");
    EXPECT_EQ(readSaveFile(profilesFile()), "damaged too");
    // The refusal is tied to the file that failed, so another profile's inventory still saves.
    store.saveInventory(inventory, "Bob");
    EXPECT_TRUE(fs::exists(inventoryFile("Bob")));
}

TEST_F(SaveStoreTest, ASaveThatCannotWriteItsTemporaryFileKeepsTheOldFile)
{
    store.saveInventory(collection(), "Ann");
    const std::string before = readSaveFile(inventoryFile("Ann"));
    // A folder with the temporary file's name makes creating the temporary file fail before the
    // target is touched.
    fs::create_directories(platform::temporaryFileFor(inventoryFile("Ann")));

    try {
        store.saveInventory(Inventory(), "Ann");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Unable to save inventory: ", 0), 0u) << error.what();
    }
    EXPECT_EQ(readSaveFile(inventoryFile("Ann")), before);
    // The store leaves the folder it did not create.
    EXPECT_TRUE(fs::is_directory(platform::temporaryFileFor(inventoryFile("Ann"))));
}

TEST_F(SaveStoreTest, ASaveThatCannotReplaceTheTargetReportsAndCleansUp)
{
    // profiles.sav is a non-empty folder, so the temporary file cannot replace it; the store must
    // throw and remove its temporary file.
    fs::create_directories(profilesFile() / "in-the-way");
    Profiles profiles;
    profiles.add("Ann");
    EXPECT_THROW(store.saveProfiles(profiles), std::runtime_error);
    EXPECT_TRUE(fs::exists(profilesFile() / "in-the-way"));
    EXPECT_FALSE(fs::exists(platform::temporaryFileFor(profilesFile())));
}

TEST_F(SaveStoreTest, ASaveCutShortKeepsTheOldFileAndReports)
{
    store.saveInventory(Inventory(), "Ann");
    const std::string before = readSaveFile(inventoryFile("Ann"));
    Inventory bigger = collection();
    for (int i = 0; i < 20; ++i)
        bigger.addCover("rock: Artist " + std::to_string(i) + " - Album - B0", false);

    std::string message;
    {
        // While limit is in scope, the file may grow to only 16 bytes more than the old one, too
        // little for 20 extra covers, so the write is cut short. The scope ends before the checks
        // so they can read normally.
        FileSizeLimit limit(before.size() + 16);
        try {
            store.saveInventory(bigger, "Ann");
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
    }
    EXPECT_EQ(message.rfind("Unable to save inventory: ", 0), 0u) << message;
    EXPECT_EQ(readSaveFile(inventoryFile("Ann")), before);
    EXPECT_FALSE(fs::exists(platform::temporaryFileFor(inventoryFile("Ann"))));
}

// The workspace starts without the save folder, and the first save must create it.
TEST_F(SaveStoreTest, SavesCreateTheSaveFolder)
{
    ASSERT_FALSE(fs::exists(saveFolder()));
    store.saveProfiles(Profiles());
    EXPECT_TRUE(fs::is_regular_file(profilesFile()));
}

TEST_F(SaveStoreTest, ASaveFolderThatCannotBeCreatedIsReported)
{
    // A plain file where the folder belongs makes folder creation fail, and both kinds of save
    // report the same fixed message.
    writeSaveFile(saveFolder(), "a file where the folder belongs");
    for (const auto& save : {std::function<void()>([&] { store.saveInventory(Inventory(), "Ann"); }),
             std::function<void()>([&] { store.saveProfiles(Profiles()); })}) {
        try {
            save();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Unable to create save folder.");
        }
    }
}

// A store that reports its saves to a listener: nothing is thrown, the
// listener hears once which file was not saved, whether the previous save
// is kept, and why, and the old file stays as it was; it hears of the saves
// that went through as well.
struct RecordedFailures : SaveFailureListener {
    // Records each report in order, so files and messages pair up by index.
    void saveFailed(const std::string& file, const std::string& message) override
    {
        files.push_back(file);
        messages.push_back(message);
    }
    void saveSucceeded(const std::string& file) override { saved.push_back(file); }
    // One entry per saveFailed call, in the same order as messages.
    std::vector<std::string> files;
    std::vector<std::string> messages;
    std::vector<std::string> saved;
};

// The four ways a save is blocked in the report cases.
enum class Obstacle { temporaryInTheWay, diskFull, unreadableFile, noSaveFolder };

struct SaveFailureCase {
    const char* name;
    SaveKind kind;
    Obstacle obstacle;
    // A save is on disk before the failing one.
    bool previousSave;
    // How the reason, the message's second line, begins.
    std::string reason;
    // And how it ends: the system's own words where the system refused.
    std::string ending;
};

void PrintTo(const SaveFailureCase& c, std::ostream* out) { *out << c.name; }

class SaveFailureReportTest : public SaveStoreTest, public ::testing::WithParamInterface<SaveFailureCase> {
protected:
    bool savesInventory() const { return GetParam().kind == SaveKind::inventory; }
    fs::path file() const { return savesInventory() ? inventoryFile("Ann") : profilesFile(); }
    fs::path temporaryFile() const { return platform::temporaryFileFor(file()); }

    // Writes a first save so the failing save has a previous file to keep.
    void saveSmall()
    {
        Profiles profiles;
        profiles.add("Ann");
        savesInventory() ? store.saveInventory(Inventory(), "Ann") : store.saveProfiles(profiles);
    }

    // Forty extra covers and forty profile names make the save larger than the old file plus 16
    // bytes, so the disk-full limit is passed.
    void saveBig()
    {
        Inventory inventory = collection();
        Profiles profiles;
        for (int i = 0; i < 40; ++i) {
            inventory.addCover("rock: Artist " + std::to_string(i) + " - Album - B0", false);
            profiles.add("Player " + std::to_string(i));
        }
        savesInventory() ? store.saveInventory(inventory, "Ann") : store.saveProfiles(profiles);
    }

    // Everything but a full disk, which lasts only while the save runs.
    void placeObstacle()
    {
        switch (GetParam().obstacle) {
        case Obstacle::temporaryInTheWay:
            // A folder under the temporary file's name stops root as well.
            fs::create_directories(temporaryFile());
            break;
        case Obstacle::unreadableFile:
            writeSaveFile(file(), "damaged");
            // The failed load marks the file as unreadable, so the store refuses the save that
            // follows.
            loadFailsOnce();
            break;
        case Obstacle::noSaveFolder:
            writeSaveFile(saveFolder(), "a file where the folder belongs");
            break;
        case Obstacle::diskFull:
            break;
        }
    }

    // Loads the same kind of save that the case writes, and expects it to throw.
    void loadFailsOnce()
    {
        Inventory inventory;
        Profiles profiles;
        EXPECT_THROW(savesInventory() ? store.loadInventory(inventory, "Ann") : store.loadProfiles(profiles),
            std::runtime_error);
    }

    RecordedFailures failures;
};

TEST_P(SaveFailureReportTest, TellsTheListenerWhatWasNotSavedAndKeepsTheOldFile)
{
    if (GetParam().previousSave)
        saveSmall();
    placeObstacle();
    // Read after the obstacle is placed, so for an unreadable file this holds the damaged text.
    const bool existed = fs::is_regular_file(file());
    const std::string before = existed ? readSaveFile(file()) : "";
    // From here on, failed saves are reported to the listener instead of thrown.
    store.reportFailuresTo(&failures);
    {
        // The size limit exists only around saveBig and is sized from the file currently on disk.
        std::optional<FileSizeLimit> fullDisk;
        if (GetParam().obstacle == Obstacle::diskFull)
            fullDisk.emplace(before.size() + 16);
        EXPECT_NO_THROW(saveBig());
    }

    // Exactly one failure report and no success report for the failed save.
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_EQ(failures.files, std::vector<std::string>{file().string()});
    EXPECT_TRUE(failures.saved.empty());
    const std::string& message = failures.messages.front();
    const std::size_t lineEnd = message.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << message;
    const std::string kept = GetParam().previousSave ? " The previous save is kept." : "";
    // The first line names the file and adds the kept note only when a previous save exists; the
    // unreadable cases count their damaged file as a previous save.
    EXPECT_EQ(message.substr(0, lineEnd), "The game could not be saved to " + file().string() + "." + kept);
    EXPECT_EQ(message.substr(lineEnd + 1).rfind(GetParam().reason, 0), 0u) << message;
    EXPECT_THAT(message, ::testing::EndsWith(GetParam().ending));
    EXPECT_EQ(fs::is_regular_file(file()), existed);
    if (existed) {
        EXPECT_EQ(readSaveFile(file()), before);
    }
    // Only the folder placed by the test is left at the temporary path; in every other case the
    // store leaves no temporary file behind.
    EXPECT_EQ(fs::exists(temporaryFile()), GetParam().obstacle == Obstacle::temporaryInTheWay);
}

// The inventory reasons begin with Unable to save inventory, while the profiles reasons begin
// directly with the cause. The endings are the system's error text for the temporary file.
INSTANTIATE_TEST_SUITE_P(Cases, SaveFailureReportTest,
    ::testing::Values(
        SaveFailureCase{"InventoryTemporaryInTheWay", SaveKind::inventory, Obstacle::temporaryInTheWay, true,
            "Unable to save inventory: cannot create ", ".tmp: Is a directory"},
        SaveFailureCase{"FirstInventoryTemporaryInTheWay", SaveKind::inventory, Obstacle::temporaryInTheWay,
            false, "Unable to save inventory: cannot create ", ".tmp: Is a directory"},
        SaveFailureCase{"InventoryDiskFull", SaveKind::inventory, Obstacle::diskFull, true,
            "Unable to save inventory: cannot write ", ".tmp: File too large"},
        SaveFailureCase{"InventoryUnreadable", SaveKind::inventory, Obstacle::unreadableFile, true,
            "Unable to save inventory: the file ", " could not be read and is kept as it is"},
        SaveFailureCase{"ProfilesTemporaryInTheWay", SaveKind::profiles, Obstacle::temporaryInTheWay, true,
            "cannot create ", ".tmp: Is a directory"},
        SaveFailureCase{"ProfilesDiskFull", SaveKind::profiles, Obstacle::diskFull, true, "cannot write ",
            ".tmp: File too large"},
        SaveFailureCase{"ProfilesUnreadable", SaveKind::profiles, Obstacle::unreadableFile, true, "the file ",
            " could not be read and is kept as it is"},
        SaveFailureCase{"NoSaveFolder", SaveKind::profiles, Obstacle::noSaveFolder, false,
            "Unable to create save folder.", "Unable to create save folder."}),
    CaseName());

// The listener is registered before the first save, which fails on the temporary-path folder.
TEST_F(SaveStoreTest, AfterAReportedFailureTheNextSaveGoesThrough)
{
    RecordedFailures failures;
    store.reportFailuresTo(&failures);
    fs::create_directories(platform::temporaryFileFor(inventoryFile("Ann")));
    store.saveInventory(collection(), "Ann");
    ASSERT_EQ(failures.messages.size(), 1u);

    // With the obstacle removed, the second save goes through, adds no failure, and is reported
    // once as saved.
    fs::remove(platform::temporaryFileFor(inventoryFile("Ann")));
    store.saveInventory(collection(), "Ann");
    EXPECT_EQ(failures.messages.size(), 1u);
    EXPECT_EQ(failures.saved, std::vector<std::string>{inventoryFile("Ann").string()}) << "the listener hears it";
    Inventory loaded;
    store.loadInventory(loaded, "Ann");
    expectSameSavedState(loaded, collection());
}

}
