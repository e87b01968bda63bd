#pragma once

#include <filesystem>
#include <set>
#include <string>

class DebugLog;
class HighScores;
class Inventory;
class Profiles;
class SaveFailureListener;

// The files of the saved state in the save folder: profiles.sav, one
// "NAME_inventory.sav" per profile and highscores.sav, all boost text
// archives.
//
// A save writes a temporary file of this process's own beside the target
// and renames it over the target only when everything was written, so a
// failed save leaves the old file as it was. A load reads into a copy and
// touches the object only when the whole file was read; a file that could
// not be read is never saved over by this store (an inventory file goes
// only when its profile is deleted or a new profile takes its name). A
// failed load is a std::runtime_error with the message the player sees,
// naming the file; so is a failed save, unless a listener is told of it
// instead.
class SaveStore {
public:
    SaveStore(std::string saveFolder, DebugLog& log);

    // A failed save is told to this listener instead of thrown, and so is
    // each save that went through; null throws again.
    void reportFailuresTo(SaveFailureListener* listener) { failureListener = listener; }

    // The save folder, the profile name and "_inventory.sav" joined; a name
    // that cannot be part of a file name throws "Invalid profile name specified.".
    std::string inventoryFilePath(const std::string& profileName) const;
    std::string profilesFilePath() const;

    void saveInventory(const Inventory& inventory, const std::string& profileName);
    // Deletes the profile's file, if there is one; a failure is logged.
    void removeInventory(const std::string& profileName);
    // Also brings the unlock stage to the loaded collection (from stage 0, so
    // nothing is carried over from the profile loaded before). A missing file
    // is no error: it logs and clears the inventory.
    void loadInventory(Inventory& inventory, const std::string& profileName);

    void saveProfiles(const Profiles& profiles);
    // A missing file is no error: it logs and leaves the profiles as they are.
    void loadProfiles(Profiles& profiles);

    std::string highScoresFilePath() const;
    // Throws on failure, also when a failure listener is set.
    void saveHighScores(const HighScores& highScores);
    // A missing file is no error: it logs and leaves the table as it is.
    void loadHighScores(HighScores& highScores);

private:
    std::filesystem::path inventoryFile(const std::string& profileName) const;
    // Writes the object to the file found in the save folder; a failure,
    // the prefix followed by its reason, goes to the listener or is thrown.
    template <class Object>
    void save(const std::filesystem::path& path, const Object& object, const std::string& errorPrefix) const;
    template <class Object>
    void writeFile(const std::string& path, const Object& object, const std::string& errorPrefix) const;
    void createSaveFolder() const;
    void refuseUnreadable(const std::string& path) const;

    std::string saveFolder;
    DebugLog& log;
    // Files that failed to load in this run: kept for the player to recover.
    std::set<std::string> unreadable;
    SaveFailureListener* failureListener = nullptr;
};
