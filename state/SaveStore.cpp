#include "state/SaveStore.h"

#include "engine/DebugLog.h"
#include "engine/Utilities.h"
#include "platform/FileSync.h"
#include "platform/Paths.h"
#include "state/BoundedTextIArchive.h"
#include "state/HighScores.h"
#include "state/Inventory.h"
#include "state/Profiles.h"
#include "state/SaveFailureListener.h"
#include "state/UnlockGoals.h"

#include <boost/archive/text_oarchive.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const std::string inventoryLoadError = "Unable to load inventory save file. The file may be locked or corrupted: ";
const std::string profilesLoadError = "Unable to load profiles save file. The file may be locked or corrupted: ";
const std::string highScoresLoadError =
    "Unable to load high scores save file. The file may be locked or corrupted: ";

// Writes the object to a temporary file of this process's own in the
// target's folder, flushes it to the disk and renames it over the target; on
// any failure the temporary file goes (unless something else stood in its
// place) and the target stays as it was. A failure says the system's reason
// ("No space left on device", "Read-only file system").
template <class Object>
void writeArchive(const fs::path& target, const Object& object)
{
    std::ostringstream text;
    {
        boost::archive::text_oarchive archive(text);
        archive << object;
    }
    const fs::path temporary = platform::temporaryFileFor(target);
    std::string reason;
    if (!platform::writeFile(temporary, text.str(), &reason))
        throw std::runtime_error(reason);
    try {
        if (!platform::flushFileToDisk(temporary, &reason))
            throw std::runtime_error(reason);
        fs::rename(temporary, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    // The save is done either way: a folder that cannot be flushed (some file
    // systems refuse) can at worst lose the new name in a power cut, which
    // leaves the old file, whole.
    const fs::path folder = target.parent_path();
    platform::flushFolderToDisk(folder.empty() ? fs::path(".") : folder);
}

// The object as the file has it, read over a copy of the given one (a file
// of an older version leaves the newer members as they are); throws unless
// the whole object was read.
template <class Object>
Object readArchive(const fs::path& path, Object loaded)
{
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path.string());
    const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw std::runtime_error("cannot read " + path.string());

    std::istringstream stream(content);
    {
        BoundedTextIArchive archive(stream, content.size());
        archive >> loaded;
    }
    return loaded;
}

// A file as the player can find it, also when the save folder is relative.
std::string shownPath(const fs::path& path)
{
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).string();
}

// The error's text with its reason, then the file, so the player knows which
// one to move aside.
std::string loadFailedMessage(const std::string& text, const std::exception& error, const fs::path& path)
{
    return text + error.what() + "\n" + shownPath(path);
}

// Nothing was written over the target, so whatever it held is still there.
std::string saveFailedMessage(const fs::path& target, const std::string& reason)
{
    std::error_code ignored;
    std::string message = "The game could not be saved to " + shownPath(target) + ".";
    if (fs::is_regular_file(target, ignored))
        message += " The previous save is kept.";
    return message + "\n" + reason;
}

void checkProfileNames(const Profiles& profiles)
{
    for (const std::string& name : profiles.getNames()) {
        if (!isSafeProfileFileName(name))
            throw std::runtime_error("a profile name cannot be used as a file name");
    }
    if (!isSafeProfileFileName(profiles.currentName()))
        throw std::runtime_error("the current profile name cannot be used as a file name");
}

}

SaveStore::SaveStore(std::string saveFolder, DebugLog& log)
    : saveFolder(std::move(saveFolder))
    , log(log)
{
}

std::string SaveStore::inventoryFilePath(const std::string& profileName) const
{
    if (!isSafeProfileFileName(profileName))
        throw std::runtime_error("Invalid profile name specified.");
    return saveFolder + profileName + "_inventory.sav";
}

std::string SaveStore::profilesFilePath() const
{
    return saveFolder + "profiles.sav";
}

// The save folder as it is found on disk, and the file named exactly after
// the profile: profiles whose names differ only in case are different
// players, each with a file of his own.
fs::path SaveStore::inventoryFile(const std::string& profileName) const
{
    const fs::path written(platform::normalisePath(inventoryFilePath(profileName)));
    return platform::resolvePath(written.parent_path().string()) / written.filename();
}

void SaveStore::saveInventory(const Inventory& inventory, const std::string& profileName)
{
    save(inventoryFile(profileName), inventory, "Unable to save inventory: ");
}

// Whatever the file held is no listed profile's: a damaged one too is no
// longer kept for the player.
void SaveStore::removeInventory(const std::string& profileName)
{
    const fs::path path = inventoryFile(profileName);
    std::error_code error;
    if (fs::remove(path, error))
        log.writeString("Deleted the inventory file " + path.string());
    else if (error)
        log.writeString("Unable to delete the inventory file " + path.string() + ": " + error.message());
    unreadable.erase(path.string());
}

void SaveStore::loadInventory(Inventory& inventory, const std::string& profileName)
{
    const fs::path path = inventoryFile(profileName);
    std::error_code ignored;
    if (!fs::exists(path, ignored)) {
        log.write("Inventory save file nonexistent, not loading inventory.");
        inventory.clear();
    } else {
        try {
            inventory = readArchive(path, inventory);
            unreadable.erase(path.string());
        } catch (const std::exception& error) {
            unreadable.insert(path.string());
            throw std::runtime_error(loadFailedMessage(inventoryLoadError, error, path));
        }
    }
    UnlockGoals::instance().update(inventory.collectedCount);
}

void SaveStore::saveProfiles(const Profiles& profiles)
{
    save(platform::resolvePath(profilesFilePath()), profiles, "");
}

void SaveStore::loadProfiles(Profiles& profiles)
{
    if (!fileExists(profilesFilePath())) {
        log.write("Profiles save file nonexistent, not loading profiles.");
        return;
    }
    const fs::path path = platform::resolvePath(profilesFilePath());
    try {
        Profiles loaded = readArchive(path, profiles);
        checkProfileNames(loaded);
        profiles = std::move(loaded);
        unreadable.erase(path.string());
    } catch (const std::exception& error) {
        unreadable.insert(path.string());
        throw std::runtime_error(loadFailedMessage(profilesLoadError, error, path));
    }
}

std::string SaveStore::highScoresFilePath() const
{
    return saveFolder + "highscores.sav";
}

// Not told to the player: a table that cannot be written costs only the
// new row, so the caller logs it and the game goes on.
void SaveStore::saveHighScores(const HighScores& highScores)
{
    writeFile(platform::resolvePath(highScoresFilePath()).string(), highScores, "Unable to save high scores: ");
}

void SaveStore::loadHighScores(HighScores& highScores)
{
    if (!fileExists(highScoresFilePath())) {
        log.write("High scores save file nonexistent, not loading high scores.");
        return;
    }
    const fs::path path = platform::resolvePath(highScoresFilePath());
    try {
        highScores = readArchive(path, highScores);
        unreadable.erase(path.string());
    } catch (const std::exception& error) {
        unreadable.insert(path.string());
        throw std::runtime_error(highScoresLoadError + error.what());
    }
}

template <class Object>
void SaveStore::save(const fs::path& path, const Object& object, const std::string& errorPrefix) const
{
    try {
        writeFile(path.string(), object, errorPrefix);
    } catch (const std::runtime_error& error) {
        if (!failureListener)
            throw;
        failureListener->saveFailed(path.string(), saveFailedMessage(path, error.what()));
        return;
    }
    if (failureListener)
        failureListener->saveSucceeded(path.string());
}

template <class Object>
void SaveStore::writeFile(const std::string& path, const Object& object, const std::string& errorPrefix) const
{
    createSaveFolder();
    try {
        refuseUnreadable(path);
        writeArchive(path, object);
    } catch (const std::exception& error) {
        throw std::runtime_error(errorPrefix + error.what());
    }
}

void SaveStore::createSaveFolder() const
{
    std::error_code error;
    const fs::path folder = platform::resolvePath(saveFolder);
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error))
        throw std::runtime_error("Unable to create save folder.");
}

void SaveStore::refuseUnreadable(const std::string& path) const
{
    if (unreadable.count(path) != 0)
        throw std::runtime_error("the file " + path + " could not be read and is kept as it is");
}
