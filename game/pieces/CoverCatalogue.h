#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// The cover images the game can deal: for every sub-folder of the static
// cover root ("rock", "rare", "custom", ...), the names of its image files.
// Lists are added or replaced, never dropped: a folder that disappears keeps
// its last list.
class CoverCatalogue {
public:
    // Built on first use, which scans every folder of the root.
    static CoverCatalogue& instance();
    static void destroyInstance();

    // Lists that folder again; the empty name lists every sub-folder. A
    // single folder's listing never fails; the full scan throws
    // std::runtime_error "FindNextFile error." when the root cannot be read
    // to its end, and a folder's own listing error.
    void rescan(const std::string& genre);
    bool hasFiles(const std::string& folder) const;
    // The root, the folder, "\" and one of its files at random. Throws
    // std::runtime_error naming the folder when it holds no image.
    std::string pickFile(const std::string& folder);
    // Every picture of that folder, each named as pickFile names it; none
    // when the folder holds none or was never listed.
    std::vector<std::string> picturesOf(const std::string& folder) const;
    // A picture, named as pickFile names it, that could not be loaded:
    // never picked again.
    void forget(const std::string& picture);

private:
    CoverCatalogue();

    void scanRoot(const std::string& root, const std::string& genre);
    void scanFolder(const std::string& root, const std::string& folder);

    std::map<std::string, std::vector<std::string>> folders;

    static std::unique_ptr<CoverCatalogue> theInstance;
};

// A copy of one element at random.
std::string pickRandomString(const std::vector<std::string>& strings);
// The save folder followed by the property folder_static_covers.
std::string getStaticCoversFolder();
