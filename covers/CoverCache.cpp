/*
 * Turns album texts from the web into cover file names, and checks, lists, writes and removes
 * files in the cache under the save folder. Folder checks compare paths lexically through
 * comparable, then refuse any symbolic link below the root. Writes go through a temporary file
 * renamed into place. Removal touches only regular files whose folder passes that check.
 */
#include "covers/CoverCache.h"

#include "covers/CoverStorageError.h"
#include "engine/DebugLog.h"
#include "engine/Utilities.h"
#include "platform/FileSync.h"
#include "platform/Paths.h"
#include "state/Genre.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Cuts in bytes, applied in coverFileName before sanitizing.
constexpr std::size_t artistLength = 25;
constexpr std::size_t titleLength = 40;

// The text with its hyphens and every character a file name must not hold
// as blanks.
std::string fileNamePart(std::string text)
{
    // Hyphens are blanked first, so the " - " separators coverFileName adds are the hyphens the
    // parts hold.
    replaceAll(text, "-", " ");
    text = sanitizeFileName(text);
    // Control bytes and DEL left after sanitizing become blanks; bytes from 0x80 up stay.
    std::replace_if(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    }, ' ');
    return text;
}

// Absolute, without "." or ".." and without a trailing separator.
fs::path comparable(const std::string& folder)
{
    fs::path path = fs::absolute(platform::normalisePath(folder)).lexically_normal();
    // A folder given with a trailing separator normalises to an empty file name; its parent drops
    // it, so "covers/" and "covers" compare equal.
    return path.has_filename() ? path : path.parent_path();
}

}

std::string coversRoot()
{
    return getSaveFolder() + "covers/";
}

bool isCoverFolderName(const std::string& name)
{
    return isGenreName(name) || name == "custom";
}

std::string coverFileName(const std::string& artist, const std::string& title, const std::string& asin)
{
    // A 30-character artist keeps its first 25 characters.
    return fileNamePart(artist.substr(0, artistLength)) + " - " + fileNamePart(title.substr(0, titleLength)) + " - "
        + fileNamePart(asin) + ".jpg";
}

std::string asinInFileName(const std::string& asin)
{
    std::string inName = fileNamePart(asin);
    // Every ".jpg" in the sanitized ASIN goes, wherever it stands.
    replaceAll(inName, ".jpg", "");
    return inName;
}

bool isLink(const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow the link, so a dangling one still counts; on an error the
    // answer is false.
    return fs::is_symlink(fs::symlink_status(path, error));
}

bool isInsideCoverCache(const std::string& folder)
{
    const fs::path root = comparable(coversRoot());
    const fs::path relative = comparable(folder).lexically_relative(root);
    // Empty when the paths share no root, ".." first when the folder lies outside; root /s/covers
    // and folder /s/covers/static/rock give static/rock, and the root itself gives ".".
    if (relative.empty() || *relative.begin() == "..")
        return false;
    fs::path step = root;
    // Each step down from the root is checked, so a link at covers/static refuses everything below
    // it.
    for (const fs::path& part : relative) {
        if (part == ".")
            continue;
        step /= part;
        if (isLink(step))
            return false;
    }
    return true;
}

void removeDamagedCover(const std::string& path, const std::string& reason)
{
    const fs::path file = platform::resolvePath(path);
    std::error_code error;
    // The file is judged by its own status, so a link named like a cover is left in place.
    if (!isInsideCoverCache(file.parent_path().string()) || !fs::is_regular_file(fs::symlink_status(file, error)))
        return;
    if (fs::remove(file, error))
        mainLog().writeString("Removed the damaged cover " + file.string() + ": " + reason);
}

void writeWholeFile(const std::string& path, const std::string& bytes)
{
    // The link goes first, so the write makes a new file rather than reaching its target.
    if (isLink(path)) {
        std::error_code error;
        fs::remove(path, error);
    }
    std::string reason;
    if (!platform::writeFile(path, bytes, &reason))
        throw CoverStorageError(reason, reason);
}

void replaceFile(const std::string& path, const std::string& bytes, const std::string& temporaryPath)
{
    writeWholeFile(temporaryPath, bytes);
    std::error_code error;
    fs::rename(temporaryPath, path, error);
    if (error) {
        const std::string reason = error.message();
        // The rename's reason was kept before this remove reuses error.
        fs::remove(temporaryPath, error);
        const std::string message = "cannot rename " + temporaryPath + " to " + path + ": " + reason;
        throw CoverStorageError(message, message);
    }
}

std::vector<CacheEntry> listCacheFolder(const fs::path& folder)
{
    std::vector<CacheEntry> entries;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error)
        return entries;
    // An unopenable folder gives an empty list above; a failure partway breaks out here and throws
    // below.
    for (const fs::directory_iterator end; entry != end; entry.increment(error)) {
        if (error)
            break;
        entries.push_back({entry->path().filename().string(), entry->symlink_status(error).type()});
    }
    if (error)
        throw std::runtime_error("FindNextFile error.");
    // Directory order is unspecified; sorting by bytes gives the same order each time.
    std::sort(entries.begin(), entries.end(), [](const CacheEntry& a, const CacheEntry& b) { return a.name < b.name; });
    return entries;
}
