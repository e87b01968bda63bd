/*
 * Owns the playing screen's crates and the covers filed into them, and deletes both on
 * destruction. prepareCrates decides each level whether a new genre crate joins, then lays every
 * crate out in columns. emptyCrates schedules timed slides and emptyings crate by crate, then
 * calls back. When a crate reports a cover counted, the cover leaves the filed list and the pool
 * and is deleted with its record before the owner's callback runs. Crates count as fadeable only
 * from prepareCrates until emptyCrates.
 */
#include "game/play/CrateShelf.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "game/pieces/Cover.h"
#include "game/pieces/Crate.h"
#include "game/play/Board.h"
#include "game/play/LevelState.h"
#include "game/play/ScreenStandard.h"
#include "state/Genre.h"
#include "state/PlayerState.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
// The genre value for no new crate: pickNewCrateGenre returns it when every genre has a crate, and
// addCrate ignores it.
constexpr int noGenreLeft = 9;
constexpr float crateFadeSpeed = 5;
constexpr std::uint32_t crateSlideDelayMs = 500;
constexpr std::uint32_t crateEmptyDelayMs = 1000;
// The time slot for each crate while emptying; its slide and emptying come at fixed offsets within
// the slot.
constexpr std::uint32_t perCrateMs = 2700;
constexpr float crateSlideMs = 500;
// Covers filed into each crate by fillForTesting.
constexpr int developerCrateCovers = 9;

// The order in which new crate genres are offered.
const int crateGenreOrder[] = {4, 0, 3, 7, 6, 2, 1, 5};

}

CrateShelf::CrateShelf(Board& board, std::function<void()> coverCounted)
    : board(board)
    , coverCounted(std::move(coverCounted))
    , defaultFont(board.engine.addFontByKey("font_default"))
{
}

CrateShelf::~CrateShelf()
{
    deleteCrates();
}

void CrateShelf::addCrate(int genre, int levelIndex)
{
    if (genre == noGenreLeft)
        return;
    // The list's current length is the index the new crate takes; counted covers come back through
    // onCoverCounted.
    auto* crate = new Crate(&board.engine, genre, defaultFont, levelIndex, static_cast<int>(crateList.size()),
        [this](RecordHolder* cover) { onCoverCounted(cover); }, board.timers, board.bursts);
    // Starts transparent and fades in to white.
    crate->setColour(transparentWhite);
    crate->fade(white, crateFadeSpeed, {});
    crateList.push_back(crate);
}

void CrateShelf::layoutCrates()
{
    // Kept at least 1, so a zero or negative property cannot divide by zero. Example: with 2 rows,
    // crates 0 to 4 go to column and row (0,0), (0,1), (1,0), (1,1), (2,0).
    const int rows = std::max(1, propertyInt("crate_rows"));
    for (std::size_t i = 0; i < crateList.size(); ++i) {
        const auto column = static_cast<float>(static_cast<int>(i) / rows);
        const auto row = static_cast<float>(static_cast<int>(i) % rows);
        Crate* crate = crateList[i];
        crate->setPosition(propertyFloat("crate_x") + column * propertyFloat("crate_spacing_x"),
            propertyFloat("crate_y") + row * propertyFloat("crate_spacing_y"));
        crate->setColour(white);
        crate->clearLevelCount();
    }
}

void CrateShelf::prepareCrates()
{
    const int level = board.level.number;
    const std::string& style = board.player.getInventory().musicStyle;
    int genre = noGenreLeft;
    // Only on level 1 does the player's music style choose the genre; an empty style or "i love it
    // all!" leaves the choice to chance.
    if (level == 1 && !style.empty() && style != "i love it all!") {
        try {
            genre = genreFromName(style);
        } catch (const std::runtime_error&) {
            mainLog().writeString("Unknown music style \"" + style + "\": a crate of any genre");
        }
    }
    // Levels 4, 7 and 10 add no crate; every other level picks, at random, a genre that has no
    // crate yet.
    if (genre == noGenreLeft && (level == 1 || (level != 4 && level != 7 && level != 10)))
        genre = pickNewCrateGenre();
    // A style genre that already has a crate adds nothing; noGenreLeft gets through here and is
    // then dropped by addCrate.
    if (!hasGenreIcon(genre))
        addCrate(genre, level);
    // From here until emptyCrates, the crates count as fadeable.
    showPoolItems = true;
    layoutCrates();
}

int CrateShelf::pickNewCrateGenre() const
{
    std::vector<int> missing;
    // The candidates keep crateGenreOrder's order, but one is drawn uniformly, so the order only
    // decides which index the draw hits.
    for (const int genre : crateGenreOrder)
        if (!hasGenreIcon(genre))
            missing.push_back(genre);
    if (missing.empty())
        return noGenreLeft;
    return missing[static_cast<std::size_t>(randomInt(0, static_cast<int>(missing.size()) - 1))];
}

bool CrateShelf::hasGenreIcon(int genre) const
{
    return std::any_of(crateList.begin(), crateList.end(), [genre](const Crate* crate) {
        return crate->getGenre() == genre;
    });
}

void CrateShelf::deleteCrates()
{
    for (Crate* crate : crateList)
        delete crate;
    crateList.clear();
    // Filed covers belong to the shelf; a record one still holds is deleted through the screen
    // before the cover goes.
    for (RecordHolder* cover : filed) {
        if (Record* record = cover->getRecord())
            board.screen.deleteRecord(record);
        delete cover;
    }
    filed.clear();
}

int CrateShelf::newestGenre() const
{
    // Reads the newest crate, so at least one crate must exist.
    return crateList.back()->getGenre();
}

bool CrateShelf::allFull() const
{
    const int capacity = propertyInt("crate_capacity");
    // With no crates this is true.
    return std::all_of(crateList.begin(), crateList.end(), [capacity](const Crate* crate) {
        return crate->recordCount() >= capacity;
    });
}

void CrateShelf::file(RecordHolder* cover)
{
    filed.push_back(cover);
}

void CrateShelf::emptyCrates(std::function<void()> then)
{
    showPoolItems = false;
    // Example: with 3 crates, the slides come at 500, 3200 and 5900 ms, the emptyings at 1000,
    // 3700 and 6400 ms, and then runs at 9100 ms.
    const auto count = static_cast<std::uint32_t>(crateList.size());
    for (std::uint32_t k = 0; k < count; ++k) {
        board.timers.after(crateSlideDelayMs + perCrateMs * k, [this, k] {
            // The index is checked when the timer fires, in case crates were deleted in the
            // meantime.
            if (k < crateList.size())
                crateList[k]->slideOver(propertyFloat("emptyCrate_x"), propertyFloat("emptyCrate_y"), crateSlideMs);
        });
        board.timers.after(crateEmptyDelayMs + perCrateMs * k, [this, k] {
            if (k < crateList.size())
                crateList[k]->empty();
        });
    }
    board.timers.after(perCrateMs * count + crateEmptyDelayMs, std::move(then));
}

void CrateShelf::fillForTesting(const DealContext& deal)
{
    for (Crate* crate : crateList) {
        for (int i = 0; i < developerCrateCovers; ++i) {
            // Each test cover is made non-rare and hidden, then filed so the shelf deletes it.
            auto* cover = new Cover(&board.engine, &crateList, &deal, false, "", true);
            cover->hide();
            filed.push_back(cover);
            crate->addRecord(cover);
        }
    }
}

void CrateShelf::show()
{
    for (Crate* crate : crateList)
        crate->show();
}

void CrateShelf::hide()
{
    for (Crate* crate : crateList)
        crate->hide();
}

void CrateShelf::addFadeables(std::vector<Fadeable*>& fadeables) const
{
    // Crates are offered for fading only while pool items are shown.
    if (showPoolItems)
        fadeables.insert(fadeables.end(), crateList.begin(), crateList.end());
}

// A cover of an emptied crate has reached the score card: it and its record
// go.
void CrateShelf::onCoverCounted(RecordHolder* cover)
{
    // Removed from both lists before deletion, so neither keeps a pointer to the deleted cover.
    filed.remove(cover);
    board.pool.remove(cover);
    if (Record* record = cover->getRecord())
        board.screen.deleteRecord(record);
    delete cover;
    // The owner is told last, once the cover is gone.
    coverCounted();
}
