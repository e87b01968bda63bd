#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Waits until the file's content is on the disk, so that a power cut after a
// rename cannot leave its new name on an empty file. False, with the reason
// in error when one is given, when it cannot be flushed.
[[nodiscard]] bool flushFileToDisk(const std::filesystem::path& file, std::string* error = nullptr);
// The same for a folder's entries, so that a file renamed into it keeps its
// new name after a power cut.
bool flushFolderToDisk(const std::filesystem::path& folder, std::string* error = nullptr);

}
