/*
 * Keeps the current profile's inventory and the profile list in memory, and has the save store
 * read and write them. Profile changes save the list at once; inventory changes save the inventory
 * only while a listed profile is current. Loading an inventory also brings the unlock goals to its
 * collected count. Choosing a profile applies its audio settings and tells the window-mode
 * listener.
 */
#include "state/PlayerState.h"

#include "engine/AudioManager.h"
#include "engine/DebugLog.h"
#include "state/UnlockGoals.h"
#include "state/WindowModeListener.h"

#include <stdexcept>
#include <utility>

PlayerState::PlayerState(std::string saveFolder, DebugLog& log)
    : saveStore(std::move(saveFolder), log)
    , log(log)
{
}

void PlayerState::addProfile(const std::string& name)
{
    // A name already listed keeps its file; only a file left under an unlisted name is deleted.
    if (!hasProfile(name))
        saveStore.removeInventory(name);
    profiles.add(name);
    saveProfiles();
}

void PlayerState::removeProfile(const std::string& name)
{
    profiles.remove(name);
    saveProfiles();
    saveStore.removeInventory(name);
}

std::string PlayerState::getInventoryFilePath() const
{
    return saveStore.inventoryFilePath(profiles.currentName());
}

void PlayerState::saveInventory()
{
    if (hasProfile(profiles.currentName()))
        saveStore.saveInventory(inventory, profiles.currentName());
}

void PlayerState::loadInventory()
{
    try {
        inventory = savedInventoryOf(profiles.currentName(), Inventory());
    } catch (const std::runtime_error&) {
        // Clears the current name before passing the exception on unchanged.
        profiles.setCurrentName("");
        throw;
    }
    updateUnlockGoals();
}

void PlayerState::saveProfiles()
{
    // A copy, so an unlisted name stays current in memory while the file records none.
    Profiles saved = profiles;
    saved.setCurrentName(profiles.listedCurrentName());
    saveStore.saveProfiles(saved);
}

// An older version kept a deleted profile current in the file.
void PlayerState::loadProfiles()
{
    saveStore.loadProfiles(profiles);
    profiles.setCurrentName(profiles.listedCurrentName());
}

void PlayerState::selectProfile(const std::string& name)
{
    saveInventory();
    // Read into a local before anything changes, so a throw here leaves the current profile and
    // inventory as they were.
    Inventory chosen = savedInventoryOf(name, newProfileInventory());
    profiles.setCurrentName(name);
    inventory = std::move(chosen);
    saveProfiles();
    updateUnlockGoals();
    applyAudioSettings();
    if (windowModeListener)
        windowModeListener->windowModeLoaded(inventory.windowed);
}

Inventory PlayerState::savedInventoryOf(const std::string& name, Inventory startingFrom)
{
    if (hasProfile(name))
        saveStore.loadInventory(startingFrom, name);
    else
        log.write("No profile chosen, not loading inventory.");
    return startingFrom;
}

// Nothing of the player before: only the window mode the player chose
// before there was any profile.
Inventory PlayerState::newProfileInventory() const
{
    Inventory fresh;
    if (profiles.currentName().empty())
        fresh.windowed = inventory.windowed;
    return fresh;
}

void PlayerState::setMusicStyle(const std::string& style)
{
    inventory.setMusicStyle(style);
    saveInventory();
    saveProfiles();
}

void PlayerState::applyAudioSettings()
{
    AudioManager::instance().applySettings(inventory.musicMuted, inventory.soundsMuted, inventory.musicVolume, inventory.soundVolume);
}

void PlayerState::saveAudioSettings()
{
    const AudioManager& audio = AudioManager::instance();
    // The audio manager's sample volume is kept as the inventory's sound volume.
    inventory.soundVolume = audio.sampleVolume;
    inventory.musicVolume = audio.musicVolume;
    inventory.soundsMuted = audio.soundsMuted;
    inventory.musicMuted = audio.musicMuted;
    saveInventory();
}

void PlayerState::setWindowed(bool windowed)
{
    inventory.windowed = windowed;
    // Without a listed profile, the choice is kept only in memory.
    if (hasProfile(profiles.currentName())) {
        saveProfiles();
        saveInventory();
    }
}

void PlayerState::updateUnlockGoals()
{
    UnlockGoals::instance().update(inventory.collectedCount);
}
