#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The cover cache under the save folder: covers/static/GENRE/ and
// covers/rare/GENRE/, one JPEG per album named "artist - title - ASIN.jpg".
// Names come from the web, so everything that turns them into paths lives
// here.

// The save folder's "covers/".
std::string coversRoot();

// The eight genres, "rare" and "custom": the only folder names a cover may
// go to, whatever a reply or a saved key says.
bool isCoverFolderName(const std::string& name);

// "artist - title - ASIN.jpg": the artist cut to 25 characters and the
// title to 40 before their hyphens become blanks, and no character a file
// name cannot hold (path separators, the reserved / \ : * ? " < > | and
// control characters become blanks). The texts are 8-bit already, so a cut
// never splits a character.
std::string coverFileName(const std::string& artist, const std::string& title, const std::string& asin);
// The ASIN as coverFileName writes it, without any ".jpg".
std::string asinInFileName(const std::string& asin);

// The path is a symbolic link, a dangling one too (a trailing separator
// would look through it).
bool isLink(const std::filesystem::path& path);

// The folder is the cover root or inside it, lexically and without a
// symbolic link on the way down from the root. The root itself may be a
// link: a player who keeps the covers on another disk links the folder
// there, and that is his choice; no link below it is ever followed.
bool isInsideCoverCache(const std::string& folder);

struct CacheEntry {
    std::string name;
    std::filesystem::file_type type;
};

// The entries of a cache folder sorted by name, a link as a link (never
// what it points to); empty when the folder cannot be listed at all.
// std::runtime_error "FindNextFile error." when the listing breaks off.
std::vector<CacheEntry> listCacheFolder(const std::filesystem::path& folder);

// A cover of the cache that does not read as a whole picture: deleted (a
// regular file inside the cover cache only, never a link or through one) and
// logged with the reason, so that it is fetched again instead of dealt.
void removeDamagedCover(const std::string& path, const std::string& reason);

// The whole content or CoverStorageError naming the file with the system's
// reason; a file cut short is removed. A link at the path is replaced,
// never written through.
void writeWholeFile(const std::string& path, const std::string& bytes);
// Writes the temporary file and renames it over the path, so the path never
// holds a partial file; the temporary file is gone either way. It lies in
// the path's folder: a rename never crosses file systems.
void replaceFile(const std::string& path, const std::string& bytes, const std::string& temporaryPath);
