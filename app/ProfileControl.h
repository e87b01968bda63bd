#pragma once

#include "shell/PlayerSettings.h"
#include "state/PlayerState.h"
#include "state/SaveFailureListener.h"
#include "state/WindowModeListener.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class DebugLog;
class Engine;

namespace platform {
class Window;
}

// The profile handling: the player's saved state (the profiles and the
// current profile's inventory), the window mode and sound the profile keeps,
// and the loads and saves that failed, which the player is told of once per
// action.
class ProfileControl final : public PlayerSettings, public SaveFailureListener, public WindowModeListener {
public:
    ProfileControl(std::string saveFolder, DebugLog& log);
    ProfileControl(const ProfileControl&) = delete;
    ProfileControl& operator=(const ProfileControl&) = delete;

    PlayerState& player() { return state; }
    const PlayerState& player() const { return state; }
    // The game window is made: from now on the window mode follows the
    // profile's. The start-up window keeps its mode.
    void useGameWindow(Engine& gameWindowEngine) { engine = &gameWindowEngine; }

    // The profiles and the current profile's inventory as the last run left
    // them. An inventory that cannot be read is told like a failed save and
    // leaves no profile current, so the player picks or makes one; a
    // profiles.sav that cannot be read throws.
    void loadSavedState();
    // False when the profile's inventory cannot be read: the player is told
    // (with the file's place) and the current profile stays as it was.
    bool selectProfile(const std::string& name);

    // Full screen or windowed, kept in the profile's inventory; nothing
    // happens before the game window is made.
    void setWindowed(bool windowed) override;
    void saveAudioSettings() override { state.saveAudioSettings(); }
    // It is logged at once, and the game goes on. The player is told at the
    // end of the idle pass (one box for every save of the action that
    // failed), each kind of failure of a file once until that file is
    // saved again.
    void saveFailed(const std::string& file, const std::string& message) override;
    void saveSucceeded(const std::string& file) override { toldFailures.erase(file); }
    // A chosen profile's mode, taken by the game window at once.
    void windowModeLoaded(bool windowed) override;
    // The loads and saves that failed since the last time, in one box over
    // the window.
    void tellFailures(platform::Window* window);

private:
    // Logged at once, told at the end of the pass.
    void tellLater(const std::string& message);

    PlayerState state;
    // Null until the game window is made.
    Engine* engine = nullptr;
    // The messages of the failures in this pass, not yet told.
    std::vector<std::string> untold;
    // Per file, the failures the player was told of since its last save.
    std::map<std::string, std::set<std::string>> toldFailures;
};
