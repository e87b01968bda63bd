/*
 * Holds the profile list and checks names against the letters, digits and spaces allowed in file
 * names. Names are checked both as the player types them and as they are read from a save file.
 */
#include "state/Profiles.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Room for the longest name the game builds from a profile name
// ("gamelog_" + name + ".txt", name + "_inventory.sav") within the usual
// 255-byte limit of a file name.
constexpr std::size_t maxSavedProfileNameLength = 200;

bool onlyProfileNameCharacters(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), isProfileNameCharacter);
}

}

void Profiles::add(const std::string& name)
{
    names.push_back(name);
}

void Profiles::remove(const std::string& name)
{
    // indexOf throws for an absent name, so nothing is erased then.
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(indexOf(name)));
}

std::size_t Profiles::indexOf(const std::string& name) const
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        throw std::runtime_error("Invalid profile name specified.");
    return static_cast<std::size_t>(found - names.begin());
}

bool Profiles::contains(const std::string& name) const
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isProfileNameCharacter(char c)
{
    // Only ASCII letters, digits and the space pass.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

std::string cleanProfileName(const std::string& typed)
{
    std::string name;
    for (char c : typed) {
        // Stops once the name is full; dropped characters do not count, so "Ann-Marie!" becomes
        // "AnnMarie".
        if (name.size() == maxProfileNameLength)
            break;
        if (isProfileNameCharacter(c))
            name += c;
    }
    return name;
}

bool isAcceptableProfileName(const std::string& name)
{
    // True for "" as well as "   ", so both are refused.
    const bool blank = name.find_first_not_of(' ') == std::string::npos;
    return !blank && name.size() <= maxProfileNameLength && onlyProfileNameCharacters(name);
}

bool isSafeProfileFileName(const std::string& name)
{
    // all_of holds for an empty name, so "" passes.
    return name.size() <= maxSavedProfileNameLength && onlyProfileNameCharacters(name);
}
