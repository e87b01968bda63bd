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
    // Both save profiles.sav at once.
    void addProfile(const std::string& name);
    void removeProfile(const std::string& name);

    std::string getInventoryFilePath() const;
    void saveInventory();
    // Also brings the unlock stage to the loaded collection.
    void loadInventory();
    void saveProfiles();
    void loadProfiles();
    // Saves the current profile's inventory, makes the named one current and
    // loads its inventory, whose audio settings and window mode then apply.
    void selectProfile(const std::string& name);
    void setMusicStyle(const std::string& style);
    // The inventory's volumes and mutes, made heard.
    void applyAudioSettings();
    // The audio manager's volumes and mutes, kept in the inventory and saved.
    void saveAudioSettings();
    // Kept in the inventory, and saved while a profile is chosen.
    void setWindowed(bool windowed);
    // The unlock stage of the current collection.
    void updateUnlockGoals();
    // The table of every profile's best scores, in highscores.sav.
    void loadHighScores(HighScores& highScores) { saveStore.loadHighScores(highScores); }
    void saveHighScores(const HighScores& highScores) { saveStore.saveHighScores(highScores); }

private:
    Inventory inventory;
    Profiles profiles;
    SaveStore saveStore;
    WindowModeListener* windowModeListener = nullptr;
};
