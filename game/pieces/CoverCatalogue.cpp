/*
 * Keeps one lazily built instance that maps each sub-folder of the static covers folder to its
 * image file names, and turns those names back into full paths. The constructor scans every folder
 * and rescan redoes one folder or all of them. pickFile, picturesOf and forget all build paths as
 * root + folder + "\" + file, so forget matches only names in that exact form.
 */
#include "game/pieces/CoverCatalogue.h"

#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The names of the root's sub-folders, sorted so seeded runs repeat; none
// when the root cannot be opened.
std::vector<std::string> subFolders(const std::string& root)
{
    std::vector<std::string> names;
    std::error_code error;
    // A root that cannot be opened yields an empty list, so a full scan of a missing root lists
    // nothing and does not throw; only an error while stepping through the entries reaches the
    // throw below.
    fs::directory_iterator entry(platform::resolvePath(root), error);
    if (error)
        return names;
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code typeError;
        // An error while checking the type makes is_directory return false, so that entry is just
        // skipped.
        if (entry->is_directory(typeError))
            names.push_back(entry->path().filename().string());
    }
    if (error)
        throw std::runtime_error("FindNextFile error.");
    std::sort(names.begin(), names.end());
    return names;
}

}

std::unique_ptr<CoverCatalogue> CoverCatalogue::theInstance;

CoverCatalogue& CoverCatalogue::instance()
{
    if (!theInstance)
        theInstance.reset(new CoverCatalogue());
    return *theInstance;
}

void CoverCatalogue::destroyInstance()
{
    theInstance.reset();
}

CoverCatalogue::CoverCatalogue()
{
    rescan("");
}

void CoverCatalogue::rescan(const std::string& genre)
{
    scanRoot(getStaticCoversFolder(), genre);
}

void CoverCatalogue::scanRoot(const std::string& root, const std::string& genre)
{
    if (!genre.empty()) {
        try {
            scanFolder(root, genre);
        } catch (...) {
            // A missing genre folder keeps its old list, or none.
        }
        return;
    }
    // The full scan only adds or replaces entries for the folders it finds; entries for folders
    // that have vanished stay in the map.
    for (const std::string& folder : subFolders(root))
        scanFolder(root, folder);
}

void CoverCatalogue::scanFolder(const std::string& root, const std::string& folder)
{
    // Skips the dot entries and the CVS folder, so none of them ever gets a map entry.
    if (folder == "." || folder == ".." || folder == "CVS")
        return;
    // The assignment happens only after listImageFiles returns, so a listing that throws leaves
    // the folder's previous list as it was.
    folders[folder] = listImageFiles(root + folder + "\\*.*");
}

bool CoverCatalogue::hasFiles(const std::string& folder) const
{
    const auto found = folders.find(folder);
    return found != folders.end() && !found->second.empty();
}

std::string CoverCatalogue::pickFile(const std::string& folder)
{
    const std::string root = getStaticCoversFolder();
    // operator[] inserts an empty list for an unknown folder, which then reads as empty and throws
    // below.
    const std::vector<std::string>& files = folders[folder];
    if (files.empty())
        throw std::runtime_error("No cover images in the folder " + root + folder);
    return root + folder + "\\" + pickRandomString(files);
}

std::vector<std::string> CoverCatalogue::picturesOf(const std::string& folder) const
{
    std::vector<std::string> pictures;
    const auto found = folders.find(folder);
    if (found == folders.end())
        return pictures;
    const std::string root = getStaticCoversFolder();
    for (const std::string& file : found->second)
        pictures.push_back(root + folder + "\\" + file);
    return pictures;
}

void CoverCatalogue::forget(const std::string& picture)
{
    const std::string root = getStaticCoversFolder();
    for (auto& entry : folders) {
        const std::string prefix = root + entry.first + "\\";
        std::vector<std::string>& files = entry.second;
        // Compares the full path, so a picture is dropped only from the folder whose prefix it
        // carries, and every duplicate of it in that list goes.
        const auto named = [&](const std::string& file) { return prefix + file == picture; };
        files.erase(std::remove_if(files.begin(), files.end(), named), files.end());
    }
}

std::string pickRandomString(const std::vector<std::string>& strings)
{
    // at() bounds-checks the drawn index; pickFile calls this only after it has rejected an empty
    // list.
    return strings.at(static_cast<std::size_t>(randomInt(0, static_cast<int>(strings.size()) - 1)));
}

std::string getStaticCoversFolder()
{
    return getSaveFolder() + ResourceManager::instance().getProperty("folder_static_covers");
}
