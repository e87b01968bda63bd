// The property and asset lists (data/properties.xml, data/assets.xml).
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "engine/ResourceManager.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Writes the input as the table file, then parses it under both root names.
    fuzzWorkspace().writeFile("data/table.xml", fuzzInput(data, size));
    for (const char* root : {"properties", "assets"}) {
        // A fresh table for each root, so one parse doesn't feed the other.
        ResourceManager::Table table;
        try {
            ResourceManager::loadXmlTable("data\\table.xml", root, table);
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
