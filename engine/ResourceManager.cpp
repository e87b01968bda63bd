/*
 * Loads the game's data into a singleton made on first use. The constructor reads the properties
 * with their min and max ranges, then the assets, then the localised string table, turning any
 * failure of a step into one runtime_error that names that step. The getters read from these maps.
 * The numeric getters convert the text and check the result against the property's range, and
 * checkPropertyRanges checks every ranged property at once. Properties must load before strings,
 * because localisePath reads the "language" property.
 */
#include "engine/ResourceManager.h"

#include "platform/Paths.h"
#include "platform/SafeXml.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <tinyxml.h>

namespace {

// Longer lines end the reading of a string table.
constexpr std::size_t maxStringLineLength = 999;

std::string unescapeLineFeeds(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash directly followed by 'n' is replaced; any other backslash, a trailing
        // one included, is copied as it is, so "a\\nb" becomes a, line feed, b.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// The leading number as atoi reads it, but one beyond int's range is held at
// its end: wrapped around, "4294967306" would be 10.
int leadingNumber(const std::string& text)
{
    // strtoll skips leading blanks, takes a sign and stops at the first non-digit, so "250ms"
    // gives 250 and text with no number gives 0; the clamp then holds "4294967306" at INT_MAX.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

[[noreturn]] void refuse(const std::string& key, const std::string& reason)
{
    throw std::runtime_error("Unable to load property: " + key + " (" + reason + ")");
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

void runGuarded(const char* failureText, void (*step)(ResourceManager&), ResourceManager& manager)
{
    try {
        // A capture-less lambda converts to this function pointer; any std::exception it throws is
        // swapped for failureText, which names the failing file but drops the detail.
        step(manager);
    } catch (const std::exception&) {
        throw std::runtime_error(failureText);
    }
}

}

std::unique_ptr<ResourceManager> ResourceManager::theInstance;

ResourceManager& ResourceManager::instance()
{
    // If the constructor throws, theInstance stays empty and the next call tries to load again.
    if (!theInstance)
        theInstance.reset(new ResourceManager());
    return *theInstance;
}

void ResourceManager::destroyInstance()
{
    // The next instance call loads every file again; references taken before this call must not be
    // used afterwards.
    theInstance.reset();
}

ResourceManager::ResourceManager()
{
    runGuarded("Unable to load properties XML file.", [](ResourceManager& self) {
        // Only the properties table collects ranges.
        loadXmlTable("data\\properties.xml", "properties", self.properties, &self.ranges);
    }, *this);
    runGuarded("Unable to load assets XML file.", [](ResourceManager& self) {
        loadXmlTable("data\\assets.xml", "assets", self.assets);
    }, *this);
    runGuarded("Unable to load strings TXT file.", [](ResourceManager& self) {
        // A string file that cannot be opened is not an error: the table simply stays empty.
        self.loadStrings("data\\LANGUAGE\\strings.txt");
    }, *this);
}

void ResourceManager::loadXmlTable(const std::string& file, const std::string& rootName, Table& table,
    Ranges* ranges)
{
    TiXmlDocument document;
    std::string reason;
    if (!platform::loadXmlFile(document, platform::resolvePath(file), &reason))
        throw std::runtime_error("cannot read or parse " + file + ": " + reason);
    const TiXmlElement* root = document.FirstChildElement(rootName);
    if (!root)
        throw std::runtime_error("no root element " + rootName);
    for (const TiXmlElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        const char* name = entry->Attribute("name");
        const char* value = entry->Attribute("value");
        // One bad entry aborts the table, but the entries read before it stay in it.
        if (!name || !value)
            throw std::runtime_error("entry without name or value");
        // A later entry with the same name overwrites the earlier value.
        table[name] = value;
        if (!ranges)
            continue;
        const char* min = entry->Attribute("min");
        const char* max = entry->Attribute("max");
        // A single bound still makes a range, whose empty other bound leaves it invalid, so
        // checkPropertyRanges refuses it; a later duplicate without bounds erases an earlier
        // range.
        if (min || max)
            ranges->insert_or_assign(name, PropertyRange(min ? min : "", max ? max : ""));
        else
            ranges->erase(name);
    }
}

void ResourceManager::loadStrings(const std::string& path)
{
    // Opened in binary mode, so a CRLF line keeps its '\r' until it is cut by hand below.
    std::ifstream file(platform::resolvePath(localisePath(path)), std::ios::binary);
    if (!file)
        return;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first line longer than 999 characters ends the reading: the lines before it stay and
        // every later line is dropped.
        if (line.size() > maxStringLineLength)
            break;
        // The key runs up to the first comma and the value is all the rest, commas included; a
        // line without a comma maps to itself, an empty line "" to "".
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos)
            strings[line] = unescapeLineFeeds(line);
        else
            strings[line.substr(0, comma)] = unescapeLineFeeds(line.substr(comma + 1));
    }
}

std::string ResourceManager::getProperty(const std::string& key, bool optional) const
{
    const auto found = properties.find(key);
    if (found != properties.end())
        return found->second;
    // A missing optional property gives "", which leadingNumber reads as 0.
    if (optional)
        return std::string();
    throw std::runtime_error("Unable to load property: " + key);
}

std::string ResourceManager::getPropertyValue(const std::string& key) const
{
    return getProperty(key, false);
}

int ResourceManager::getPropertyInt(const std::string& key, bool optional) const
{
    const int value = leadingNumber(getProperty(key, optional));
    // An optional property that is missing still reaches the range check as 0, so a range that
    // leaves out 0 refuses it.
    checkRange(key, value);
    return value;
}

float ResourceManager::getPropertyFloat(const std::string& key) const
{
    // Read as float at once: a double beyond float's reach would not convert.
    const float value = std::strtof(getProperty(key).c_str(), nullptr);
    // Text such as "inf", or a value too large for float, gives infinity, which the finite check
    // refuses when no valid range applies.
    checkRange(key, value);
    return value;
}

std::uint32_t ResourceManager::getPropertyInterval(const std::string& key) const
{
    const int interval = leadingNumber(getProperty(key));
    // For example, "0", "-5" and "abc" (read as 0) are refused, while "250ms" reads 250 and
    // passes.
    if (interval < 1)
        refuse(key, quoted(getProperty(key)) + " is not a timer interval of at least 1 ms");
    checkRange(key, interval);
    return static_cast<std::uint32_t>(interval);
}

// A range that is no range holds back nothing here: the check at the start
// refuses it.
void ResourceManager::checkRange(const std::string& key, double value) const
{
    const auto range = ranges.find(key);
    // For example, with min="1" max="100" the text "150" throws "Unable to load property: key
    // ("150" is not a number from 1 to 100)".
    if (range != ranges.end() && range->second.isValid()) {
        if (!range->second.holds(value))
            refuse(key, quoted(getProperty(key)) + " is not a number " + range->second.describe());
    } else if (!std::isfinite(value)) {
        refuse(key, quoted(getProperty(key)) + " is not a finite number");
    }
}

void ResourceManager::checkPropertyRanges() const
{
    for (const auto& [key, range] : ranges) {
        if (!range.isValid())
            refuse(key, "its range min=" + quoted(range.minText()) + " max=" + quoted(range.maxText())
                    + " is not two numbers, the smaller first");
        // Ranges are only ever filled from the same entries as properties, so each ranged key is
        // present and at finds it.
        const std::string& text = properties.at(key);
        // Stricter than the getters: the whole text must be a plain number, so "250ms" and "1e2"
        // are refused here.
        const std::optional<double> value = PropertyRange::plainNumber(text);
        if (!value || !range.holds(*value))
            refuse(key, quoted(text) + " is not a number " + range.describe());
    }
}

std::vector<std::string> ResourceManager::propertyNames(const std::string& prefix) const
{
    std::vector<std::string> names;
    // The map is sorted, so the names that share the prefix follow one another from lower_bound
    // on; an empty prefix lists every name.
    for (auto entry = properties.lower_bound(prefix);
         entry != properties.end() && entry->first.compare(0, prefix.size(), prefix) == 0; ++entry)
        names.push_back(entry->first);
    return names;
}

void ResourceManager::setPropertyInt(const std::string& key, int value)
{
    // Not range-checked here; a later getPropertyInt checks the stored value.
    properties[key] = std::to_string(value);
}

std::string ResourceManager::getAsset(const std::string& key) const
{
    const auto found = assets.find(key);
    if (found == assets.end())
        throw std::runtime_error("Unable to load asset: " + key);
    return found->second;
}

std::string ResourceManager::getString(const std::string& key) const
{
    const auto found = strings.find(key);
    // A missing key gives an empty string rather than an error.
    return found == strings.end() ? std::string() : found->second;
}

std::string ResourceManager::localisePath(const std::string& path) const
{
    std::string localised = path;
    const std::size_t at = localised.find("LANGUAGE");
    // Only the first "LANGUAGE" is replaced, all 8 letters of it; without a "language" property
    // this throws.
    if (at != std::string::npos)
        localised.replace(at, 8, getProperty("language"));
    return localised;
}

ResourceManager& resources()
{
    return ResourceManager::instance();
}

int propertyInt(const std::string& key)
{
    return resources().getPropertyInt(key);
}

float propertyFloat(const std::string& key)
{
    return resources().getPropertyFloat(key);
}

float propertyIntAsFloat(const std::string& key)
{
    // Read as an int and then converted, so "1.5" gives 1.0 and the range check is done on the
    // int.
    return static_cast<float>(propertyInt(key));
}
