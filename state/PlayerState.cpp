#include "state/PlayerState.h"

#include "engine/AudioManager.h"
#include "state/UnlockGoals.h"
#include "state/WindowModeListener.h"

PlayerState::PlayerState(std::string saveFolder, DebugLog& log)
    : saveStore(std::move(saveFolder), log)
{
}

void PlayerState::addProfile(const std::string& name)
{
    profiles.add(name);
    saveProfiles();
}

void PlayerState::removeProfile(const std::string& name)
{
    profiles.remove(name);
    saveProfiles();
}

std::string PlayerState::getInventoryFilePath() const
{
    return saveStore.inventoryFilePath(profiles.currentName());
}

void PlayerState::saveInventory()
{
    saveStore.saveInventory(inventory, profiles.currentName());
}

void PlayerState::loadInventory()
{
    saveStore.loadInventory(inventory, profiles.currentName());
}

void PlayerState::saveProfiles()
{
    saveStore.saveProfiles(profiles);
}

void PlayerState::loadProfiles()
{
    saveStore.loadProfiles(profiles);
}

void PlayerState::selectProfile(const std::string& name)
{
    saveInventory();
    profiles.setCurrentName(name);
    saveProfiles();
    loadInventory();
    applyAudioSettings();
    if (windowModeListener)
        windowModeListener->windowModeLoaded(inventory.windowed);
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
    inventory.soundVolume = audio.sampleVolume;
    inventory.musicVolume = audio.musicVolume;
    inventory.soundsMuted = audio.soundsMuted;
    inventory.musicMuted = audio.musicMuted;
    saveInventory();
}

void PlayerState::setWindowed(bool windowed)
{
    inventory.windowed = windowed;
    if (!profiles.currentName().empty()) {
        saveProfiles();
        saveInventory();
    }
}

void PlayerState::updateUnlockGoals()
{
    UnlockGoals::instance().update(inventory.collectedCount);
}
