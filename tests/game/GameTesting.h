#pragma once

#include "engine/PendingTimers.h"
#include "engine/ui/StarBursts.h"
#include "game/pieces/Cover.h"
#include "game/pieces/Record.h"
#include "support/EngineHarness.h"
#include "support/TempWorkspace.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class Engine;
class Sprite;

// The game's pieces on a real engine with the game's own data: the shipped
// property list (the given properties over it) and asset list, the shipped
// pictures, sprite files, fonts and sounds, and the bundled covers' folders
// as the offline save folder's cover cache (each file and folder linked on
// its own, so a test may take one away or add its own). The unlock stage starts at 0; the
// unlock table and the cover catalogue are built anew for each test.
class GamePieces {
public:
    explicit GamePieces(const TempWorkspace::Entries& properties = {}, const TempWorkspace::Entries& assets = {});
    ~GamePieces();
    GamePieces(const GamePieces&) = delete;
    GamePieces& operator=(const GamePieces&) = delete;

    EngineHarness& harness() { return theHarness; }
    Engine& engine() { return theHarness.engine(); }
    TempWorkspace& workspace() { return theHarness.workspace(); }

    // The timers and the stars of the screen the pieces stand on.
    PendingTimers& screenTimers() { return *timers; }
    StarBursts& screenStars() { return *stars; }

    // The unlock stage reached with the threshold of that stage.
    void reachStage(int stage);
    // The game's timers for slides, growth, fades (every 10 ms) and
    // animation (every 40 ms).
    void runEffects();
    // Time passes in steps as the idle pass has it (timed slides, then the
    // timers), without drawing.
    void run(std::uint32_t milliseconds, std::uint32_t stepMs = 10);

    // A path under the workspace's save folder (the offline one).
    static std::string savedCoverPath(const std::string& folder, const std::string& fileName);
    // The bundled covers of a folder ("rock", "rare"), in name order.
    std::vector<std::string> bundledCovers(const std::string& folder) const;

private:
    EngineHarness theHarness;
    std::unique_ptr<PendingTimers> timers;
    std::unique_ptr<StarBursts> stars;
};

// The registered sprites of that name, in draw order.
std::vector<const Sprite*> spritesNamed(Engine& engine, const std::string& name);
// Seeds the generator so that its next randomInt(low, high) yields the value.
void seedSoNextDrawIs(int value, int low, int high);

// A pool of holders and a list of falling records on the game's pieces, as
// the playing screen keeps them; it owns both.
class Shelf {
public:
    explicit Shelf(const TempWorkspace::Entries& properties = {}, const TempWorkspace::Entries& assets = {});
    ~Shelf();

    GamePieces& pieces() { return thePieces; }
    Engine& engine() { return thePieces.engine(); }

    // A dealt cover of that genre (never rare), or a rare one.
    Cover* addCover(const std::string& genre);
    Cover* addRareCover();
    Cover* addTwinOf(const Cover& cover);
    template <class Holder>
    Holder* add(std::unique_ptr<Holder> holder)
    {
        Holder* added = holder.get();
        owned.push_back(std::move(holder));
        pool.push_back(added);
        return added;
    }

    // A record as the playing screen makes one, appended to the falling list.
    Record* addRecord(int level, bool allowRogue = false, bool forceGold = false, bool forcePlatinum = false,
        RecordHolder* presetCover = nullptr);
    template <class Falling>
    Falling* addFalling(std::unique_ptr<Falling> record)
    {
        Falling* added = record.get();
        records.push_back(std::move(record));
        falling.push_back(added);
        return added;
    }

    std::list<RecordHolder*> pool;
    std::list<Record*> falling;

private:
    GamePieces thePieces;
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::unique_ptr<RecordHolder>> owned;
};
