/*
 * Tests that start the application with a profile already written to the save folder, and then
 * read the files back through SavedGame. They check that the last run's profile, inventory, window
 * of audio settings and music style are loaded, applied to the AudioManager singleton and written
 * back when profiles are added, removed or chosen. The fixture's order matters. The profile goes
 * to disk before the harness starts, because start is when the application reads it. TearDown
 * replaces the singleton so that no test inherits another's volumes or mutes.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/AudioManager.h"

#include <gtest/gtest.h>

namespace {

// The running game with Ann's profile on disk, read back through the game's
// own store as the next run would read it.
class ApplicationSavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every value set here differs from a fresh Inventory (a new profile's musicVolume is 70,
        // as a later test shows), so a loaded value can be told apart from a default.
        Inventory ann;
        ann.musicVolume = 30;
        ann.soundsMuted = true;
        ann.collectedCount = 12;
        ann.flags["playedBefore"] = true;
        // This must come before harness.start(), because the application reads the profiles while
        // starting. A profile written afterwards would not be the one loaded.
        saved.writeProfile("Ann", ann);
        harness.start();
    }

    // AudioManager::instance() is shared across tests. Assigning a default-constructed manager
    // wipes the volumes and mutes this test applied.
    void TearDown() override { AudioManager::instance() = AudioManager(); }

    Application& application() { return harness.application(); }

    ApplicationHarness harness;
    // This is declared after harness, so harness is constructed first. SavedGame is built from it
    // and needs it to exist already.
    SavedGame saved{harness};
};

TEST_F(ApplicationSavesTest, TheProfileOfTheLastRunIsLoaded)
{
    EXPECT_EQ(application().getCurrentProfileName(), "Ann");
    EXPECT_EQ(application().getInventory()->collectedCount, 12);
    // The inventory file is the profile name followed by "_inventory.sav", inside the save folder.
    EXPECT_EQ(application().getInventoryFilePath(), harness.saveFolder() + "Ann_inventory.sav");
}

TEST_F(ApplicationSavesTest, ItsAudioSettingsAreApplied)
{
    const AudioManager& audio = AudioManager::instance();
    EXPECT_EQ(audio.musicVolume, 30);
    // The profile's soundVolume was never set, so its default reaches the manager as sampleVolume.
    // That is the manager's name for the inventory's soundVolume, as the later test with 20 shows.
    EXPECT_EQ(audio.sampleVolume, 70);
    EXPECT_TRUE(audio.soundsMuted);
    EXPECT_FALSE(audio.musicMuted);
}

TEST_F(ApplicationSavesTest, AddingAndRemovingAProfileIsSavedAtOnce)
{
    application().addProfile("Bob");
    EXPECT_EQ(saved.profiles().getNames(), (std::vector<std::string>{"Ann", "Bob"}));
    application().removeProfile("Ann");
    EXPECT_EQ(saved.profiles().getNames(), std::vector<std::string>{"Bob"});
    // The application keeps the removed profile as current in memory, but the profiles file is
    // left naming none.
    EXPECT_EQ(application().getCurrentProfileName(), "Ann") << "until another is chosen";
    EXPECT_EQ(saved.profiles().currentName(), "") << "the file names no profile it does not list";
}

TEST_F(ApplicationSavesTest, ChoosingAProfileSavesTheOldOneAndLoadsTheNew)
{
    // This change exists only in memory. It reaches Ann's file only because selectProfile saves
    // the old profile before loading the new one.
    application().getInventory()->collectedCount = 13;
    application().addProfile("Bob");
    application().selectProfile("Bob");
    EXPECT_EQ(saved.inventoryOf("Ann").collectedCount, 13);
    EXPECT_EQ(saved.profiles().currentName(), "Bob");
    const Inventory* bob = application().getInventory();
    EXPECT_EQ(bob->collectedCount, 0) << "Bob has collected nothing";
    EXPECT_TRUE(bob->flags.empty());
    EXPECT_EQ(bob->musicVolume, 70) << "a new profile starts from the defaults";
}

TEST_F(ApplicationSavesTest, AChosenProfilesAudioSettingsAreHeardAtOnceAndSavedAsItsOwn)
{
    Inventory bob;
    bob.musicVolume = 55;
    bob.soundVolume = 20;
    bob.musicMuted = true;
    application().addProfile("Bob");
    // This is written after addProfile and before selectProfile, so these are the contents that
    // the selection reads from disk.
    saved.writeInventory("Bob", bob);
    application().selectProfile("Bob");

    const AudioManager& audio = AudioManager::instance();
    EXPECT_EQ(audio.musicVolume, 55);
    EXPECT_EQ(audio.sampleVolume, 20);
    EXPECT_TRUE(audio.musicMuted);
    // The new profile never set soundsMuted, so it is false. The previous profile's mute does not
    // carry over to the manager.
    EXPECT_FALSE(audio.soundsMuted) << "Ann's mute is not kept";

    application().getProfiles().saveAudioSettings();
    const Inventory bobSaved = saved.inventoryOf("Bob");
    EXPECT_EQ(bobSaved.musicVolume, 55);
    EXPECT_EQ(bobSaved.soundVolume, 20);
    EXPECT_TRUE(bobSaved.musicMuted);
    EXPECT_FALSE(bobSaved.soundsMuted);

    // Switching back reloads Ann's saved settings: musicVolume 30 and soundsMuted true, as written
    // in SetUp.
    application().selectProfile("Ann");
    EXPECT_EQ(audio.musicVolume, 30);
    EXPECT_TRUE(audio.soundsMuted);
    EXPECT_FALSE(audio.musicMuted);
}

TEST_F(ApplicationSavesTest, TheMusicStyleIsSavedUnderTheGenreName)
{
    application().setMusicStyle("hip hop");
    // The style is given as "hip hop" and stored without the space, as "hiphop".
    EXPECT_EQ(saved.inventoryOf("Ann").musicStyle, "hiphop");
    EXPECT_EQ(saved.profiles().currentName(), "Ann");
}

TEST_F(ApplicationSavesTest, TheAudioSettingsAreSavedFromTheAudioManager)
{
    AudioManager& audio = AudioManager::instance();
    // Only the manager is changed here. saveAudioSettings copies its state into the current
    // profile, so the untouched values (musicVolume 30, soundsMuted) are still those loaded at
    // start.
    audio.sampleVolume = 40;
    audio.musicMuted = true;
    application().getProfiles().saveAudioSettings();
    const Inventory ann = saved.inventoryOf("Ann");
    EXPECT_EQ(ann.soundVolume, 40);
    EXPECT_EQ(ann.musicVolume, 30);
    EXPECT_TRUE(ann.musicMuted);
    EXPECT_TRUE(ann.soundsMuted);
}

}
