/*
 * Sets up an isolated environment for one test and takes it down again. The constructor makes a
 * unique temporary folder, makes it the working directory, points XDG_DATA_HOME at a subfolder,
 * switches to the manual clock at 0 and drops the resource manager and texture list so they load
 * again. The destructor undoes these steps and restores or unsets the previous XDG_DATA_HOME. The
 * write helpers build the data XML tables and the strings file inside the folder.
 */
#include "support/TempWorkspace.h"

#include "engine/ResourceManager.h"
#include "engine/Texture.h"
#include "platform/Clock.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string xmlTable(const std::string& root, const TempWorkspace::Entries& entries,
    const ResourceManager::Ranges& ranges = {})
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<" << root << ">\n";
    for (const auto& [name, value] : entries) {
        // One self-closing entry per pair, in the map's order, which is sorted by name.
        xml << "  <entry name=\"" << name << "\" value=\"" << value << "\"";
        // min and max are written only for names found in ranges.
        if (const auto range = ranges.find(name); range != ranges.end())
            xml << " min=\"" << range->second.minText() << "\" max=\"" << range->second.maxText() << "\"";
        xml << "/>\n";
    }
    xml << "</" << root << ">\n";
    return xml.str();
}

}

TempWorkspace::TempWorkspace()
{
    std::string pattern = (fs::temp_directory_path() / "vintra-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    folder = pattern;
    previousFolder = fs::current_path();
    fs::current_path(folder);

    // Records whether the variable was set, so the destructor can restore it or unset it.
    if (const char* home = std::getenv("XDG_DATA_HOME")) {
        hadDataHome = true;
        previousDataHome = home;
    }
    // dataHome lies inside folder, so remove_all clears it along with everything else.
    fs::create_directories(dataHome());
    setenv("XDG_DATA_HOME", dataHome().c_str(), 1);

    platform::Clock::useManual(0);
    // Dropping these now makes the next use read this workspace's data files instead of earlier
    // state.
    ResourceManager::destroyInstance();
    Texture::destroyTextureList();
}

TempWorkspace::~TempWorkspace()
{
    ResourceManager::destroyInstance();
    Texture::destroyTextureList();
    platform::Clock::useSystem();
    if (hadDataHome)
        setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing. The working directory is
    // restored before the folder it was in is removed.
    fs::current_path(previousFolder, ignored);
    fs::remove_all(folder, ignored);
}

void TempWorkspace::writeFile(const std::string& relativePath, const std::string& content) const
{
    const fs::path path = folder / relativePath;
    // Creates any missing parent folders so nested paths such as data/english/ can be written
    // directly.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string TempWorkspace::readFile(const std::string& relativePath) const
{
    std::ifstream file(folder / relativePath, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool TempWorkspace::exists(const std::string& relativePath) const
{
    return fs::exists(folder / relativePath);
}

void TempWorkspace::writeProperties(const Entries& properties, const ResourceManager::Ranges& ranges) const
{
    writeFile("data/properties.xml", xmlTable("properties", properties, ranges));
}

void TempWorkspace::writeAssets(const Entries& assets) const
{
    writeFile("data/assets.xml", xmlTable("assets", assets));
}

void TempWorkspace::writeStrings(const std::string& content) const
{
    writeFile("data/english/strings.txt", content);
}

void TempWorkspace::writeMinimalData(const Entries& extraProperties) const
{
    Entries properties = {
        {"language", "english"},
        {"cheat_offlineDemo", "0"},
        {"enable_logging", "0"},
    };
    // Extras replace defaults of the same name, e.g. {"enable_logging", "1"} overrides "0".
    for (const auto& [name, value] : extraProperties)
        properties[name] = value;
    writeProperties(properties);
    writeAssets({});
    writeStrings("");
}
