/*
 * Helpers for collection tests: a scene holding game pieces, a save store for the player, and a
 * screen deck whose host records the calls made to it. Tests fill the inventory with genre albums
 * or bundled rare covers, cut the rare cover folder down, switch to the inventory screen, click
 * buttons at their centres and read back the debug log's messages.
 */
#include "game/collection/InventoryTesting.h"

#include "engine/DebugLog.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "engine/ui/Button.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/collection/ScreenInventory.h"
#include "state/Inventory.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const fs::path bundledRareCovers = fs::path(VINTRA_SOURCE_DIR) / "offlineDemo" / "covers" / "static" / "rare";

std::string withoutExtension(const std::string& fileName)
{
    // Cuts at the last dot, so "a.b.jpg" gives "a.b"; a name with no dot comes back whole, because
    // npos keeps the entire string.
    return fileName.substr(0, fileName.rfind('.'));
}

}

void RecordingHost::closeInventoryComputer()
{
    calls.push_back("closeInventoryComputer");
    // Records the call first, then deletes the computer only if the deck holds an inventory
    // screen.
    if (ScreenInventory* screen = deck->find<ScreenInventory>())
        screen->deleteComputer();
}

InventoryScene::InventoryScene(const TempWorkspace::Entries& properties)
    : thePieces(properties)
    , player(getSaveFolder(), mainLog())
    , deck(&host, &thePieces.engine(), &player)
{
    // The guide's texts are the game's own.
    const fs::path strings = fs::path(VINTRA_SOURCE_DIR) / "data" / "english" / "strings.txt";
    ResourceManager::instance().loadStrings(strings.string());
    host.guide = &guide;
    host.deck = &deck;
    // Logs are dropped and the main log's flag is set, so logLines sees only this scene's
    // messages.
    destroyDebugLogs();
    enableFlag(mainLog());
    thePieces.runEffects();
}

InventoryScene::~InventoryScene()
{
    destroyDebugLogs();
}

ScreenInventory& InventoryScene::screen()
{
    // Switches the deck to the inventory screen and points input at it, so harness clicks reach
    // it.
    ScreenInventory& screen = deck.switchTo<ScreenInventory>();
    harness().setInputTarget(&screen);
    return screen;
}

void InventoryScene::ownRareRecords(int count)
{
    const std::vector<std::string> covers = thePieces.bundledCovers("rare");
    // Takes the first count rare files in name order; at() throws when count exceeds the bundled
    // files.
    for (int i = 0; i < count; ++i)
        inventory().addCover(rareKey(covers.at(static_cast<std::size_t>(i))), true);
}

void InventoryScene::ownAlbum(const std::string& genre, const std::string& coverName, int count)
{
    // Adds the same key count times; with genre "jazz", cover "Blue Owl" and count 3, "jazz: Blue
    // Owl" is added three times.
    for (int i = 0; i < count; ++i)
        inventory().addCover(genre + ": " + coverName, false);
}

void InventoryScene::keepOnlyRareCovers(const std::vector<std::string>& fileNames)
{
    const fs::path folder = thePieces.workspace().root() / "offlineDemo" / "covers" / "static" / "rare";
    // The rare folder is a directory link, so removing it drops only the link. A real folder
    // linking just the named files takes its place, and the catalogue is destroyed so that it
    // reads the new folder.
    fs::remove(folder);
    fs::create_directory(folder);
    for (const std::string& name : fileNames)
        fs::create_symlink(bundledRareCovers / name, folder / name);
    CoverCatalogue::destroyInstance();
}

std::vector<std::string> InventoryScene::logLines() const
{
    std::vector<std::string> lines;
    std::ifstream log(getSaveFolder() + "log.txt");
    // Keeps the text after the first ": " of each line; a line without one loses only its first
    // character, since npos plus 2 wraps to 1.
    for (std::string line; std::getline(log, line);)
        lines.push_back(line.substr(line.find(": ") + 2));
    return lines;
}

void InventoryScene::clickOn(const Button& button)
{
    const Sprite& sprite = *button.getSprite();
    // Clicks the centre of the button's sprite.
    harness().click(static_cast<int>(sprite.getX() + sprite.getWidth() / 2),
        static_cast<int>(sprite.getY() + static_cast<float>(sprite.getHeight()) / 2));
}

std::string rareKey(const std::string& fileName)
{
    // For example, "x.jpg" becomes "rare: x", the key ownRareRecords adds.
    return "rare: " + withoutExtension(fileName);
}

std::string rarePicture(const std::string& fileName)
{
    // The picture's path under the static covers folder, joined with the game's backslash.
    return getStaticCoversFolder() + "rare\\" + fileName;
}
