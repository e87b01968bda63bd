/*
 * Sets up the game's pieces for tests on a real engine. The shipped property and asset tables come
 * first, and test entries are laid over them. The shipped data and the bundled covers are linked
 * into a temporary workspace. The unlock-goal and cover-catalogue singletons are rebuilt for each
 * test. GamePieces owns the harness and then the screen's timers and star bursts, which depend on
 * it and are released before it. Shelf keeps holders and falling records the way the playing
 * screen does: owning vectors sit beside the plain lists that the game code walks.
 */
#include "game/GameTesting.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"
#include "game/pieces/CoverCatalogue.h"
#include "state/UnlockGoals.h"
#include "platform/Clock.h"
#include "platform/Random.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// VINTRA_SOURCE_DIR comes from the build; every shipped table, picture and bundled cover is read
// or linked from there, not copied.
const fs::path sourceRoot = VINTRA_SOURCE_DIR;

// Loads one shipped XML table, whose root element is named by root, into a fresh table.
ResourceManager::Table shippedTable(const char* file, const char* root)
{
    ResourceManager::Table table;
    ResourceManager::loadXmlTable((sourceRoot / "data" / file).string(), root, table);
    return table;
}

// Shipped tables go in first, then each given entry overwrites or adds its key, so a test changes
// only the keys it names.
EngineHarness::Options gameOptions(const TempWorkspace::Entries& properties, const TempWorkspace::Entries& assets)
{
    EngineHarness::Options options;
    options.properties = shippedTable("properties.xml", "properties");
    options.assets = shippedTable("assets.xml", "assets");
    for (const auto& [key, value] : properties)
        options.properties[key] = value;
    for (const auto& [key, value] : assets)
        options.assets[key] = value;
    return options;
}

// Each file its own link, so a test can take one away.
void linkFiles(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        fs::create_symlink(entry.path(), to / entry.path().filename());
}

}

GamePieces::GamePieces(const TempWorkspace::Entries& properties, const TempWorkspace::Entries& assets)
    : theHarness(gameOptions(properties, assets))
{
    const fs::path root = workspace().root();
    for (const char* folder : {"images", "sprites", "fonts", "sounds"})
        linkFiles(sourceRoot / "data" / folder, root / "data" / folder);
    // Each cover folder its own link, so a test can add or replace one.
    const fs::path covers = root / "offlineDemo" / "covers" / "static";
    fs::create_directories(covers);
    for (const auto& folder : fs::directory_iterator(sourceRoot / "offlineDemo" / "covers" / "static"))
        fs::create_directory_symlink(folder.path(), covers / folder.path().filename());
    // Singletons may outlive an earlier test; destroying them here makes this test build its own
    // from this workspace's data.
    UnlockGoals::destroyInstance();
    CoverCatalogue::destroyInstance();
    // Timers need the engine and stars need the timers, so they are made in this order; the
    // destructor resets them in reverse.
    timers = std::make_unique<PendingTimers>(engine());
    stars = std::make_unique<StarBursts>(*timers);
    UnlockGoals::instance().update(0);
    // A fixed seed makes random draws repeat from run to run.
    platform::Random::seed(1);
}

GamePieces::~GamePieces()
{
    stars.reset();
    timers.reset();
    CoverCatalogue::destroyInstance();
    UnlockGoals::destroyInstance();
}

void GamePieces::reachStage(int stage)
{
    // Reads the threshold property for the stage and updates the unlock table with it; for
    // example, stage 3 reads unlockGoal3, which is 30 in the fuzz workspace's table.
    UnlockGoals::instance().update(ResourceManager::instance().getPropertyInt("unlockGoal" + std::to_string(stage)));
}

void GamePieces::runEffects()
{
    theHarness.runEffectTimers(10, 40);
}

void GamePieces::run(std::uint32_t milliseconds, std::uint32_t stepMs)
{
    // Each step is at most stepMs, and the last one takes what remains: 25 ms in steps of 10 runs
    // 10, 10, then 5. The clock advances first, so slides and timers see the new time.
    while (milliseconds > 0) {
        const std::uint32_t step = std::min(milliseconds, stepMs);
        platform::Clock::advance(step);
        milliseconds -= step;
        engine().stepTimedSlides(static_cast<float>(step));
        engine().updateTimers();
    }
}

std::string GamePieces::savedCoverPath(const std::string& folder, const std::string& fileName)
{
    // Joins folder and file with a backslash, the separator the game's own paths use.
    return getStaticCoversFolder() + folder + "\\" + fileName;
}

std::vector<std::string> GamePieces::bundledCovers(const std::string& folder) const
{
    std::vector<std::string> names;
    // Reads the source tree, not the workspace, so a link a test removed still counts; the names
    // are sorted because directory order is unspecified.
    for (const auto& entry : fs::directory_iterator(sourceRoot / "offlineDemo" / "covers" / "static" / folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<const Sprite*> spritesNamed(Engine& engine, const std::string& name)
{
    std::vector<const Sprite*> found;
    // Non-sprite renderables fail the cast and are skipped, and matches keep the order in which
    // they are drawn.
    for (const Renderable* drawable : engine.drawOrder()) {
        const auto* sprite = dynamic_cast<const Sprite*>(drawable);
        if (sprite && sprite->getName() == name)
            found.push_back(sprite);
    }
    return found;
}

void seedSoNextDrawIs(int value, int low, int high)
{
    // Tries seeds from 1 upwards with one draw each. The matching seed is set again because the
    // trial draw used up the value the caller's next randomInt must yield. If no seed below 100000
    // works, for example with a value outside low..high, it throws.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        platform::Random::seed(seed);
        if (randomInt(low, high) == value) {
            platform::Random::seed(seed);
            return;
        }
    }
    throw std::runtime_error("no seed gives that draw");
}

Shelf::Shelf(const TempWorkspace::Entries& properties, const TempWorkspace::Entries& assets)
    : thePieces(properties, assets)
{
}

Shelf::~Shelf()
{
    // Members are destroyed in reverse declaration order, which would free owned before records;
    // clearing records first ends the records before the holders they were given.
    records.clear();
    owned.clear();
}

Cover* Shelf::addCover(const std::string& genre)
{
    // Adding puts the cover in pool as well as owned, so the next record made is given a pool that
    // holds it.
    return add(std::make_unique<Cover>(&engine(), nullptr, nullptr, false, genre, true));
}

Cover* Shelf::addRareCover()
{
    return add(std::make_unique<Cover>(&engine(), nullptr, nullptr, true, "", false));
}

Cover* Shelf::addTwinOf(const Cover& cover)
{
    return add(std::make_unique<Cover>(&engine(), cover));
}

Record* Shelf::addRecord(int level, bool allowRogue, bool forceGold, bool forcePlatinum, RecordHolder* presetCover)
{
    // The record is given the shelf's pool and falling list, then is appended to falling and owned
    // by records.
    return addFalling(std::make_unique<Record>(level, &engine(), pool, falling, allowRogue, false, false, forceGold,
        forcePlatinum, presetCover));
}
