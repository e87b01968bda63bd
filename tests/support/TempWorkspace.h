#pragma once

#include "engine/ResourceManager.h"

#include <filesystem>
#include <map>
#include <string>

// A fresh working folder for one test: its own data/ files, a save folder
// under a private XDG_DATA_HOME, the manual clock at 0, the data tables read
// anew and no image left in the shared texture list. Everything is removed again when the workspace goes away.
class TempWorkspace {
public:
    using Entries = std::map<std::string, std::string>;

    TempWorkspace();
    ~TempWorkspace();
    TempWorkspace(const TempWorkspace&) = delete;
    TempWorkspace& operator=(const TempWorkspace&) = delete;

    const std::filesystem::path& root() const { return folder; }
    std::filesystem::path dataHome() const { return folder / "xdg"; }

    void writeFile(const std::string& relativePath, const std::string& content) const;
    std::string readFile(const std::string& relativePath) const;
    bool exists(const std::string& relativePath) const;

    // data/properties.xml (with the ranges of those properties that have
    // one), data/assets.xml and data/english/strings.txt.
    void writeProperties(const Entries& properties, const ResourceManager::Ranges& ranges = {}) const;
    void writeAssets(const Entries& assets) const;
    void writeStrings(const std::string& content) const;

    // The minimal tables the engine needs to start, plus the given extras.
    void writeMinimalData(const Entries& extraProperties = {}) const;

private:
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    std::string previousDataHome;
    bool hadDataHome = false;
};
