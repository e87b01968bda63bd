/*
 * Sets up the whole game for the covers tests. It writes the fixed service settings, layout values
 * copied from the shipped properties.xml and the caller's properties into the harness's workspace,
 * and copies the listed shipped pictures and fonts together with an asset list that preloads none
 * of them. Construction writes the data and starts recording browser addresses; start() starts the
 * harness and advances the clock. The helpers register albums with the local service, fill the
 * cover cache and save folder, run work inside an idle pass, and read back the service's requests
 * and the engine's sprites.
 */
#include "support/CoversGame.h"

#include "app/Application.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "platform/Browser.h"
#include "state/Inventory.h"
#include "state/Profiles.h"
#include "state/SaveStore.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each key's value comes from the shipped properties.xml; at() throws when a key is missing, so a
// renamed key there makes construction fail.
const std::vector<std::string> gameProperties = {"loadingCovers_x", "loadingCovers_y", "loadingCoversBar_x",
    "loadingCoversBar_y", "loadingProgressOffset_x", "loadingProgressOffset_y", "z_inGameMenuBackground",
    "inGameMenuBackground_x", "inGameMenuBackground_y", "amazonErrorTextOffset_x", "amazonErrorTextOffset_y",
    "amazonButtonRetry_x", "amazonButtonRetry_y", "amazonButtonQuit_x", "amazonButtonQuit_y", "z_background",
    "z_button_nextLevel", "z_cover_min", "fadeSpeed", "button_closeInventoryDetails_x",
    "button_closeInventoryDetails_y", "inventoryDetailsTitle_x", "inventoryDetailsTitle_y",
    "inventoryDetails_covers_x", "inventoryDetails_covers_y", "inventoryDetails_covers_spacing_x",
    "inventoryDetails_covers_spacing_y", "inventoryDetails_buttonPrevious_x", "inventoryDetails_buttonPrevious_y",
    "inventoryDetails_buttonNext_x", "inventoryDetails_buttonNext_y", "inventoryDetails_profileName_x",
    "inventoryDetails_profileName_y", "inventoryDetails_artistName_x", "inventoryDetails_artistName_y",
    "inventoryDetails_albumName_x", "inventoryDetails_albumName_y", "inventoryDetails_buttonBuy_x",
    "inventoryDetails_buttonBuy_y", "poweredByAmazon_x", "poweredByAmazon_y", "aws_fetchDeadline_ms"};
// Each name is looked up in the shipped assets.xml, and the file it names is copied from the
// source tree.
const std::vector<std::string> gameAssets = {"loadingCoversBg", "loadingCoversText", "loadingCoversBar",
    "loading_3", "inGameMenuBackground", "loadingFromAmazonError", "button_errorRetry", "button_errorQuit",
    "inventoryDetailsBackground", "button_back", "button_mainMenu_LED", "cover_halo", "font_statsBold_bitmap", "font_statsBold_metrics",
    "font_stats_bitmap", "font_stats_metrics", "button_buy", "button_inventory_previous", "button_inventory_next",
    "inventoryDetailsTitle", "poweredByAmazon"};
const char* const profileName = "Marlowe";

fs::path sourceFile(const std::string& relative)
{
    return fs::path(VINTRA_SOURCE_DIR) / relative;
}

ResourceManager::Table gameTable(const std::string& file, const std::string& root)
{
    ResourceManager::Table table;
    ResourceManager::loadXmlTable(sourceFile("data/" + file).string(), root, table);
    return table;
}

// Asset values use backslashes. The copy uses forward slashes for its path, while the asset list
// keeps the original value.
std::string withSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The texts of every element of that name in the XML, in order.
std::vector<std::string> textsOf(const std::string& xml, const std::string& name)
{
    std::vector<std::string> texts;
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    // The open tag must match exactly, so an element with attributes is not found. Each search
    // restarts one character past the last match.
    for (std::size_t start = xml.find(open); start != std::string::npos; start = xml.find(open, start + 1)) {
        const std::size_t end = xml.find(close, start);
        texts.push_back(xml.substr(start + open.size(), end - start - open.size()));
    }
    return texts;
}

std::vector<fs::path> bundledCovers(const std::string& genre)
{
    std::vector<fs::path> covers;
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceFile("offlineDemo/covers/static/" + genre)))
        covers.push_back(entry.path());
    // Sorted so that an index picks the same file on every run, since directory_iterator gives no
    // fixed order.
    std::sort(covers.begin(), covers.end());
    return covers;
}

}

CoversGame::CoversGame(const ApplicationHarness::Entries& properties)
{
    writeGameData(properties);
    platform::Browser::catchAddresses([this](const std::string& url) { addresses.push_back(url); });
}

CoversGame::~CoversGame()
{
    // Replaced with a catcher that drops addresses, so no later call reaches the vector of this
    // destroyed object.
    platform::Browser::catchAddresses([](const std::string&) {});
}

void CoversGame::writeGameData(const ApplicationHarness::Entries& properties)
{
    const ResourceManager::Table game = gameTable("properties.xml", "properties");
    // The fixed entries come first, then the shipped layout values, then the caller's properties;
    // each assignment overwrites, so the caller's value wins.
    ApplicationHarness::Entries entries = {
        {"aws_endpoint", service.endpoint()},
        {"cheat_offlineDemo", "0"},
        {"cheat_dontDownloadCovers", "0"},
        {"enable_logging", "1"},
        {"folder_static_covers", "covers\\static\\"},
        {"listID_rare", "RARELIST"},
        {"listID_rock", "ROCKLIST"},
    };
    for (const std::string& key : gameProperties)
        entries[key] = game.at(key);
    for (const auto& [key, value] : properties)
        entries[key] = value;
    harness.writeProperties(entries);

    const ResourceManager::Table assets = gameTable("assets.xml", "assets");
    std::ostringstream elements;
    for (const std::string& key : gameAssets) {
        const std::string file = assets.at(key);
        const std::string relative = withSlashes(file);
        const fs::path copy = harness.workspace().root() / relative;
        fs::create_directories(copy.parent_path());
        fs::copy_file(sourceFile(relative), copy, fs::copy_options::overwrite_existing);
        // Names beginning "font_" are listed as fonts and the rest as images; none is preloaded.
        elements << "  <asset name=\"" << key << "\" value=\"" << file << "\" type=\""
                 << (key.rfind("font_", 0) == 0 ? "font" : "image") << "\" preload=\"false\"/>\n";
    }
    harness.writeAssetList(elements.str());
}

Application& CoversGame::start()
{
    harness.start();
    // 3000 ms on the harness's clock, the time the header counts on for the window and the main
    // menu to come up.
    harness.advance(3000);
    return app();
}

Application& CoversGame::app()
{
    return harness.application();
}

void CoversGame::inPass(std::function<void()> work)
{
    // The work is queued as a timer, and the single turn that follows runs it inside that turn's
    // idle pass.
    engine().addTimer(0, false, std::move(work));
    harness.turn();
}

std::string CoversGame::serviceAlbum(const std::string& genre, const std::string& asin)
{
    // The record holds the ASIN, "Artist <asin>" and "Title <asin>". For genre rock and ASIN X1
    // the returned key is "rock: Artist X1 - Title X1 - X1".
    service.addAlbum({asin, "Artist " + asin, "Title " + asin, 300, AlbumService::Picture::normal, true, ""});
    return genre + ": Artist " + asin + " - Title " + asin + " - " + asin;
}

std::string CoversGame::cachedAlbum(const std::string& genre, int index)
{
    const fs::path cover = bundledCovers(genre).at(static_cast<std::size_t>(index));
    // The copy keeps the bundled file's name and goes under covers/static/<genre>/ in the save
    // folder.
    const fs::path cached = fs::path(harness.saveFolder()) / "covers/static" / genre / cover.filename();
    fs::create_directories(cached.parent_path());
    fs::copy_file(cover, cached, fs::copy_options::overwrite_existing);
    const std::string name = cover.stem().string();
    // Stems read "Artist - Title - ASIN". For "A - B - X1", first is 1 and second is 5, which
    // gives artist "A", title "B" (from 4, length 1) and ASIN "X1" (from 8).
    const std::size_t first = name.find(" - ");
    const std::size_t second = name.find(" - ", first + 3);
    service.addAlbum({name.substr(second + 3), name.substr(0, first), name.substr(first + 3, second - first - 3), 300,
        AlbumService::Picture::normal, true, ""});
    return genre + ": " + name;
}

void CoversGame::collect(const std::vector<std::string>& inventoryKeys)
{
    // The inventory is written through a SaveStore of its own, with a separate log file. A
    // duplicate key is set to 1 again rather than counted twice.
    Inventory inventory;
    for (const std::string& key : inventoryKeys)
        inventory.albumCounts[key] = 1;
    DebugLog log("unused.txt");
    SaveStore store(harness.saveFolder(), log);
    Profiles profiles;
    profiles.add(profileName);
    profiles.setCurrentName(profileName);
    store.saveProfiles(profiles);
    store.saveInventory(inventory, profileName);
}

std::vector<std::string> CoversGame::listIdsAskedFor() const
{
    std::vector<std::string> ids;
    // Requests are taken in the order they were recorded; a request without ListId elements adds
    // nothing.
    for (const AlbumService::Request& request : service.requests()) {
        for (const std::string& id : textsOf(request.body, "ListId"))
            ids.push_back(id);
    }
    return ids;
}

std::vector<std::vector<std::string>> CoversGame::itemIdsAskedFor() const
{
    std::vector<std::vector<std::string>> lookups;
    for (const AlbumService::Request& request : service.requests()) {
        // Only bodies that contain <ItemLookup> count, and each one adds an inner list, which may
        // be empty.
        if (request.body.find("<ItemLookup>") != std::string::npos)
            lookups.push_back(textsOf(request.body, "ItemId"));
    }
    return lookups;
}

const Sprite* CoversGame::sprite(const std::string& name)
{
    // Entries that are not Sprites are skipped; the first match in getSprites() order is returned.
    for (const auto& drawable : engine().getSprites()) {
        const auto* found = dynamic_cast<const Sprite*>(drawable.get());
        if (found && found->getName() == name)
            return found;
    }
    return nullptr;
}

int CoversGame::spriteCount(const std::string& name)
{
    int count = 0;
    // Every match is counted, so two sprites registered under one name give 2.
    for (const auto& drawable : engine().getSprites()) {
        const auto* found = dynamic_cast<const Sprite*>(drawable.get());
        count += found && found->getName() == name ? 1 : 0;
    }
    return count;
}
