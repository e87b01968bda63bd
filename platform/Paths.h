#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The game's paths are written with backslashes, and joining them often
// doubles a separator: turn every backslash into a slash and collapse runs.
std::string normalisePath(const std::string& path);

// The normalised path; when it does not exist as written, each component is
// looked up case-insensitively (the game's data was named on a file system
// that ignores case). Falls back to the normalised path when nothing matches.
std::filesystem::path resolvePath(const std::string& path);

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share), created when
// missing; empty when there is none or it cannot be created.
std::optional<std::filesystem::path> applicationDataFolder();

// The names (without folder) of the regular files (links followed) in the
// folder of a search pattern such as "covers\static\rock\*.jpg" that match
// its last component (* and ?, case ignored, "*.*" matches every name),
// sorted so seeded runs repeat. Sub-folders are not listed. Empty when
// nothing matches; no value when the folder is missing or unreadable.
std::optional<std::vector<std::string>> listFolder(const std::string& pattern);

bool matchesWildcard(const std::string& name, const std::string& pattern);

}
