/*
 * Records collected covers and builds and splits the key strings that name them.
 */
#include "state/Inventory.h"

#include <algorithm>

Inventory::Inventory()
{
    clear();
}

void Inventory::clear()
{
    albumCounts.clear();
    rareKeys.clear();
    flags.clear();
    collectedCount = 0;
    countBeforeLastAddition = 0;
}

void Inventory::addCover(const std::string& inventoryKey, bool rare)
{
    // Each catch raises the total, even a rare record that is already listed.
    ++collectedCount;
    if (!rare) {
        ++albumCounts[inventoryKey];
        return;
    }
    if (std::find(rareKeys.begin(), rareKeys.end(), inventoryKey) == rareKeys.end())
        rareKeys.push_back(inventoryKey);
}

std::string Inventory::listCovers(const std::string& filter) const
{
    if (filter != "all")
        return "";
    std::string list;
    for (const auto& [key, count] : albumCounts)
        list += coverNameFromKey(key) + " (" + std::to_string(count) + ")\n";
    return list;
}

void Inventory::setMusicStyle(const std::string& style)
{
    // Any other text is kept exactly as given, case and all.
    musicStyle = (style == "hip hop" || style == "hip-hop") ? "hiphop" : style;
}

// For example, "jazz", "A", "B", "7" give "jazz: A - B - 7"; from that, genreFromKey gives "jazz",
// coverNameFromKey "A - B - 7" and thirdFieldFromKey "7".
std::string inventoryKey(const std::string& genre, const std::string& artist,
    const std::string& album, const std::string& thirdField)
{
    return genre + ": " + artist + " - " + album + " - " + thirdField;
}

std::string genreFromKey(const std::string& key)
{
    // With no ": ", find gives npos and substr takes the whole key.
    return key.substr(0, key.find(": "));
}

std::string coverNameFromKey(const std::string& key)
{
    const std::size_t separator = key.find(": ");
    return separator == std::string::npos ? "" : key.substr(separator + 2);
}

std::string thirdFieldFromKey(const std::string& text)
{
    const std::size_t first = text.find("- ");
    if (first == std::string::npos)
        return "";
    // The search starts past the first "- " so the same one is not found twice.
    const std::size_t second = text.find("- ", first + 2);
    return second == std::string::npos ? "" : text.substr(second + 2);
}
