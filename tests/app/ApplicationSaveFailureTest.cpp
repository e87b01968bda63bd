#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "app/WindowProcedure.h"
#include "engine/AudioManager.h"
#include "platform/ErrorDialog.h"
#include "platform/EventInjector.h"
#include "platform/FileSync.h"
#include "platform/Window.h"
#include "support/CaseName.h"
#include "support/FileSizeLimit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// A save of the running game that cannot be written: a folder stands where
// its temporary file belongs (which stops root too). The player is told,
// the log has it, the file stays byte for byte, and the game goes on with
// what it has in memory.
struct SaveFailureCase {
    std::string name;
    std::string blockedFile;
    std::function<void(ApplicationHarness&)> action;
};
void PrintTo(const SaveFailureCase& failure, std::ostream* out) { *out << failure.name; }

void pressAltEnter(ApplicationHarness& harness)
{
    harness.pressKey("Return", platform::EventInjector::Alt);
    harness.turn();
}

void changeSoundVolume(ApplicationHarness& harness)
{
    AudioManager::instance().sampleVolume = 40;
    harness.application().getProfiles().saveAudioSettings();
}

void switchToANewProfile(ApplicationHarness& harness)
{
    harness.application().addProfile("Bob");
    harness.application().selectProfile("Bob");
}

bool logHasLineStartingWith(const std::vector<std::string>& log, const std::string& start)
{
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// Ann's profile and inventory on disk, the game started with them.
class SavingGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        Inventory ann;
        ann.collectedCount = 12;
        ann.musicVolume = 30;
        saved.writeProfile("Ann", ann);
        platform::ErrorDialog::catchTexts([this](const std::string& text) { boxes.push_back(text); });
        harness.start();
        harness.turn();
    }

    void TearDown() override
    {
        platform::ErrorDialog::catchTexts(nullptr);
        AudioManager::instance() = AudioManager();
    }

    ApplicationHarness harness{{"enable_logging", "1"}};
    SavedGame saved{harness};
    // The texts of the boxes put in front of the player.
    std::vector<std::string> boxes;
};

class ApplicationSaveFailureTest : public SavingGame, public ::testing::WithParamInterface<SaveFailureCase> {
protected:
    std::string blockedPath() const { return harness.saveFolder() + GetParam().blockedFile; }
    std::string blockedTemporary() const { return platform::temporaryFileFor(blockedPath()).string(); }
};

class ApplicationSaveFailureFullDiskTest : public SavingGame {};

TEST_P(ApplicationSaveFailureTest, TellsThePlayerKeepsTheOldFileAndPlaysOn)
{
    Application& application = harness.application();
    const std::string before = harness.readSaveFile(GetParam().blockedFile);
    fs::create_directories(blockedTemporary());

    EXPECT_NO_THROW(GetParam().action(harness));
    harness.advance(500);
    EXPECT_TRUE(harness.exitCodes().empty());
    EXPECT_EQ(theApplication, &application);
    EXPECT_EQ(harness.readSaveFile(GetParam().blockedFile), before);
    EXPECT_TRUE(logHasLineStartingWith(harness.logLines(),
        "The game could not be saved to " + blockedPath() + ". The previous save is kept. "));
    ASSERT_EQ(boxes.size(), 1u) << "one box for the action";
    EXPECT_THAT(boxes[0], EndsWith("cannot create " + blockedTemporary() + ": Is a directory")) << "the system's reason";
    EXPECT_EQ(application.getWindow()->isFullScreen(), !application.getInventory()->windowed)
        << "the window and the stored mode agree";

    // Once the folder can be written again, what the game kept reaches it.
    fs::remove(blockedTemporary());
    application.saveProfiles();
    application.saveInventory();
    const Profiles profiles = saved.profiles();
    EXPECT_EQ(profiles.getNames(), application.getProfileNames());
    EXPECT_EQ(profiles.currentName(), application.getCurrentProfileName());
    const Inventory inventory = saved.inventoryOf(application.getCurrentProfileName());
    EXPECT_EQ(inventory.windowed, application.getInventory()->windowed);
    EXPECT_EQ(inventory.soundVolume, application.getInventory()->soundVolume);
    EXPECT_EQ(inventory.collectedCount, application.getInventory()->collectedCount);
}

INSTANTIATE_TEST_SUITE_P(Saves, ApplicationSaveFailureTest,
    ::testing::Values(SaveFailureCase{"AltEnterWithoutProfiles", "profiles.sav", pressAltEnter},
        SaveFailureCase{"AltEnterWithoutInventory", "Ann_inventory.sav", pressAltEnter},
        SaveFailureCase{"AudioSettingsWithoutInventory", "Ann_inventory.sav", changeSoundVolume},
        SaveFailureCase{"NewProfileWithoutProfiles", "profiles.sav",
            [](ApplicationHarness& harness) { harness.application().addProfile("Bob"); }},
        SaveFailureCase{"ProfileSwitchWithoutTheOldInventory", "Ann_inventory.sav", switchToANewProfile}),
    CaseName());

// A disk that takes no more: every file of Alt+Enter fails for the same
// reason, which the player reads in one box that names each file.
TEST_F(ApplicationSaveFailureFullDiskTest, AltEnterPutsOneBoxNamingEachFileAndTheReason)
{
    {
        FileSizeLimit fullDisk(16);
        pressAltEnter(harness);
    }
    ASSERT_EQ(boxes.size(), 1u);
    for (const char* file : {"profiles.sav", "Ann_inventory.sav"}) {
        const std::string path = harness.saveFolder() + file;
        EXPECT_THAT(boxes[0], HasSubstr("The game could not be saved to " + path + ". The previous save is kept.\n"));
        const std::string temporary = platform::temporaryFileFor(path).string();
        EXPECT_THAT(boxes[0], HasSubstr("cannot write " + temporary + ": File too large"));
        EXPECT_FALSE(fs::exists(temporary)) << "no part of a save is left";
    }
    harness.advance(500);
    EXPECT_EQ(boxes.size(), 1u) << "told once";
}

// A disk kept full fails every save the same way: the player is told once,
// not at each save, until the file is saved again; another reason is news.
TEST_F(ApplicationSaveFailureFullDiskTest, EachKindOfFailureIsToldOnceUntilTheFileIsSavedAgain)
{
    {
        FileSizeLimit fullDisk(16);
        pressAltEnter(harness);
        changeSoundVolume(harness);
        harness.turn();
        pressAltEnter(harness);
    }
    ASSERT_EQ(boxes.size(), 1u) << "the first failure of each file";
    const std::string inventory = harness.saveFolder() + "Ann_inventory.sav";
    fs::create_directories(platform::temporaryFileFor(inventory));
    changeSoundVolume(harness);
    harness.turn();
    ASSERT_EQ(boxes.size(), 2u) << "another reason";
    EXPECT_THAT(boxes[1], EndsWith(": Is a directory"));
    fs::remove(platform::temporaryFileFor(inventory));

    pressAltEnter(harness);
    EXPECT_EQ(boxes.size(), 2u) << "both files saved";
    {
        FileSizeLimit fullDisk(16);
        pressAltEnter(harness);
    }
    EXPECT_EQ(boxes.size(), 3u) << "full again after a save went through";
}

// Two copies of the game on one save folder: the other copy's temporary
// file, half written, is neither taken nor in the way.
TEST_F(SavingGame, AnotherCopysTemporaryFilesAreLeftAlone)
{
    const std::vector<std::string> files = {"profiles.sav", "Ann_inventory.sav"};
    for (const std::string& file : files)
        harness.writeSaveFile(file + ".tmp", "the other copy's save, half written");
    pressAltEnter(harness);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(saved.inventoryOf("Ann").windowed);
    for (const std::string& file : files)
        EXPECT_EQ(harness.readSaveFile(file + ".tmp"), "the other copy's save, half written") << file;
}

}
