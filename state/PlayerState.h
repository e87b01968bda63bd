#pragma once

#include "state/HighScores.h"
#include "state/Inventory.h"
#include "state/Profiles.h"
#include "state/SaveStore.h"

#include <string>
#include <vector>

class DebugLog;
class SaveFailureListener;
class WindowModeListener;

// The current player's saved state: the profiles, the current profile's
// inventory and the files they are kept in. Every change that is saved is
// saved when it happens; a failed load throws std::runtime_error with the
// message the player sees, and so does a failed save unless a listener is
// told of it (the state in memory stays, the file as it was).
class PlayerState {
public:
    PlayerState(std::string saveFolder, DebugLog& log);

    void reportSaveFailuresTo(SaveFailureListener* listener) { saveStore.reportFailuresTo(listener); }
    // Told of each chosen profile's window mode.
    void applyWindowModeWith(WindowModeListener* listener) { windowModeListener = listener; }

    Inventory& getInventory() { return inventory; }
    const Inventory& getInventory() const { return inventory; }
    std::string getCurrentProfileName() const { return profiles.currentName(); }
    std::vector<std::string> getProfileNames() const { return profiles.getNames(); }
    bool hasProfile(const std::string& name) const { return profiles.contains(name); }
    // Saves profiles.sav at once. A file left under a new name (by a
    // profile deleted before) goes: the new profile starts new.
    void addProfile(const std::string& name);
    // Saves profiles.sav at once and deletes the profile's inventory file.
    // A current profile stays current in memory until another is chosen.
    void removeProfile(const std::string& name);

    std::string getInventoryFilePath() const;
    // Only for a listed current profile: nothing is saved without one.
    void saveInventory();
    // The current profile's, at the start (without a listed one the
    // defaults); also brings the unlock stage to the loaded collection. An
    // inventory that cannot be read throws, and no profile is current then:
    // the player picks or makes one, and the file stays as it is.
    void loadInventory();
    // A current profile that is not listed is saved as none.
    void saveProfiles();
    // A current name the list does not hold is taken as none.
    void loadProfiles();
    // Saves the current profile's inventory and reads the named profile's:
    // one that cannot be read throws, and the current profile and its
    // inventory stay. Otherwise the named profile becomes current with its
    // inventory, whose audio settings and window mode apply at once. A
    // profile without an inventory file starts from the defaults (keeping
    // the window mode chosen while no profile was current).
    void selectProfile(const std::string& name);
    void setMusicStyle(const std::string& style);
    // The inventory's volumes and mutes, made heard.
    void applyAudioSettings();
    // The audio manager's volumes and mutes, kept in the inventory and saved.
    void saveAudioSettings();
    // Kept in the inventory, and saved while a listed profile is current.
    void setWindowed(bool windowed);
    // The unlock stage of the current collection.
    void updateUnlockGoals();
    // The table of every profile's best scores, in highscores.sav.
    void loadHighScores(HighScores& highScores) { saveStore.loadHighScores(highScores); }
    void saveHighScores(const HighScores& highScores) { saveStore.saveHighScores(highScores); }

private:
    // The profile's saved inventory, read over what it starts from; without
    // a listed profile, that alone.
    Inventory savedInventoryOf(const std::string& name, Inventory startingFrom);
    Inventory newProfileInventory() const;

    Inventory inventory;
    Profiles profiles;
    SaveStore saveStore;
    DebugLog& log;
    WindowModeListener* windowModeListener = nullptr;
};
