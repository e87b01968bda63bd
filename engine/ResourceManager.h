#pragma once

#include "engine/PropertyRange.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The three data tables of the game, read once from the working folder:
// properties (every tunable), assets (file paths) and the strings of the
// current language. Values are text; the getter decides how to read them.
// A property may carry the range of numbers the game can play (min and max
// beside its value): a number read from it is within that range or refused.
class ResourceManager {
public:
    using Table = std::map<std::string, std::string>;
    using Ranges = std::map<std::string, PropertyRange>;

    // Built on first use; a failed build throws and is tried again next call.
    static ResourceManager& instance();
    // Drops the instance so that the next call reads the files again.
    static void destroyInstance();

    std::string getProperty(const std::string& key, bool optional = false) const;
    std::string getPropertyValue(const std::string& key) const;
    // Numbers outside the property's range are refused as a missing property
    // is, naming the property; so are floats that are not finite.
    int getPropertyInt(const std::string& key, bool optional = false) const;
    float getPropertyFloat(const std::string& key) const;
    // A timer's interval in milliseconds. One below 1 ms (negative, 0 or no
    // number) is refused as a missing property is, naming the property.
    std::uint32_t getPropertyInterval(const std::string& key) const;
    // Every property with a range holds a plain number within it; throws
    // for the first one that does not (or whose range is no range), naming it.
    void checkPropertyRanges() const;
    // The names of the properties that begin with the prefix, in name order.
    std::vector<std::string> propertyNames(const std::string& prefix) const;
    void setPropertyInt(const std::string& key, int value);

    std::string getAsset(const std::string& key) const;
    std::string getString(const std::string& key) const;

    std::string localisePath(const std::string& path) const;

    // With ranges, also the ranges written beside the values.
    static void loadXmlTable(const std::string& file, const std::string& rootName, Table& table,
        Ranges* ranges = nullptr);
    void loadStrings(const std::string& path);

private:
    ResourceManager();

    void checkRange(const std::string& key, double value) const;

    Table properties;
    Ranges ranges;
    Table assets;
    Table strings;

    static std::unique_ptr<ResourceManager> theInstance;
};

// Shorthands for the lookups that screens and sprites make all the time.
ResourceManager& resources();
int propertyInt(const std::string& key);
float propertyFloat(const std::string& key);
// An integer property read where drawing wants a float: positions and sizes.
float propertyIntAsFloat(const std::string& key);
