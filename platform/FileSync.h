#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes the content to the file, made anew or cut to nothing first. False,
// with the system's reason in error when one is given ("cannot write
// saves/profiles.sav: No space left on device"), when the file cannot be
// made (nothing is touched then) or the content cannot be written whole
// (the file is removed again).
[[nodiscard]] bool writeFile(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
// Waits until the file's content is on the disk, so that a power cut after a
// rename cannot leave its new name on an empty file. False, with the reason
// in error when one is given, when it cannot be flushed.
[[nodiscard]] bool flushFileToDisk(const std::filesystem::path& file, std::string* error = nullptr);
// The same for a folder's entries, so that a file renamed into it keeps its
// new name after a power cut.
bool flushFolderToDisk(const std::filesystem::path& folder, std::string* error = nullptr);
// The name of this process's temporary file for a save of the target,
// beside it: another process saving the same file (a second copy of the
// game) writes a file of its own, so neither takes the other's away.
std::filesystem::path temporaryFileFor(const std::filesystem::path& target);

}
