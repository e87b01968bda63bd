/*
 * Maps the game's backslash-written paths, whose names ignore case, onto a case-sensitive file
 * system, and finds the user's data folder. resolvePath and listFolder both start from
 * normalisePath. resolvePath then walks the path one component at a time, calling findIgnoringCase
 * only where the exact name is missing. listFolder resolves just the folder part, then filters its
 * regular files through matchesWildcard and the recursive matchFrom.
 */
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::optional<fs::path> findIgnoringCase(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        if (equalIgnoringCase(candidate, name))
            return folder / candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> homeDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, following the XDG base-directory rule.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".local" / "share";
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return fs::path(entry->pw_dir) / ".local" / "share";
    return std::nullopt;
}

bool matchFrom(const char* name, const char* pattern)
{
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            // A * tries the rest of the pattern against every suffix of the name, the empty one
            // included: 'a*c' against 'abc' fails on 'bc', then matches on 'c'.
            for (const char* rest = name;; ++rest) {
                if (matchFrom(rest, pattern + 1))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        if (!*name)
            return false;
        if (*pattern != '?' && std::tolower(static_cast<unsigned char>(*pattern)) != std::tolower(static_cast<unsigned char>(*name)))
            return false;
    }
    // The name must be used up too, so the pattern 'a' refuses 'ab'.
    return !*name;
}

}

std::string normalisePath(const std::string& path)
{
    std::string result;
    result.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        // Only a slash right after a slash is dropped, so two backslashes in a row become one
        // slash.
        if (c == '/' && !result.empty() && result.back() == '/')
            continue;
        result += c;
    }
    return result;
}

fs::path resolvePath(const std::string& path)
{
    const fs::path written(normalisePath(path));
    std::error_code error;
    if (written.empty() || fs::exists(written, error))
        return written;

    fs::path resolved = written.root_path();
    for (const fs::path& part : written.relative_path()) {
        const std::string name = part.string();
        // '.' and '..' are kept as written, and an exact name wins over a case-insensitive one.
        if (name == "." || name == ".." || fs::exists(resolved / name, error)) {
            resolved /= name;
            continue;
        }
        const auto match = findIgnoringCase(resolved, name);
        // One component without any match abandons the search and gives back the normalised path
        // whole.
        if (!match)
            return written;
        resolved = *match;
    }
    return resolved;
}

std::optional<fs::path> applicationDataFolder()
{
    const auto folder = homeDataFolder();
    if (!folder)
        return std::nullopt;
    std::error_code error;
    // An existing folder is no error here, so only a failure or a non-folder at that path gives no
    // value.
    fs::create_directories(*folder, error);
    if (error || !fs::is_directory(*folder, error))
        return std::nullopt;
    return folder;
}

bool matchesWildcard(const std::string& name, const std::string& pattern)
{
    // '*.*' also takes names without a dot, which matchFrom would refuse.
    if (pattern == "*.*")
        return true;
    return matchFrom(name.c_str(), pattern.c_str());
}

std::optional<std::vector<std::string>> listFolder(const std::string& pattern)
{
    const fs::path written(normalisePath(pattern));
    const std::string wildcard = written.filename().string();
    const fs::path folder = resolvePath(written.parent_path().string());

    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    if (error)
        return std::nullopt;

    std::vector<std::string> names;
    for (fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            return std::nullopt;
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (it->is_regular_file(typeError) && matchesWildcard(name, wildcard))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}
