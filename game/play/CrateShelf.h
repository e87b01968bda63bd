#pragma once

#include <functional>
#include <list>
#include <vector>

class BitmapFont;
class Crate;
class DealContext;
class Fadeable;
class RecordHolder;
struct Board;

// The genre crates of a game, one more at most levels, and the covers filed
// in them until they reach the score card at the level's end. The genre of
// the level is that of the newest crate.
class CrateShelf {
public:
    // Told each time a cover of an emptied crate has reached the score card.
    CrateShelf(Board& board, std::function<void()> coverCounted);
    ~CrateShelf();
    CrateShelf(const CrateShelf&) = delete;
    CrateShelf& operator=(const CrateShelf&) = delete;

    // Genre 9 (none left) adds nothing.
    void addCrate(int genre, int levelIndex);
    // Column by column, crate_rows to a column; each opaque and counting
    // from the start again.
    void layoutCrates();
    // The level's new crate, if it gets one, and the layout; the crates and
    // the pool take part in fades from now on.
    void prepareCrates();
    bool hasGenreIcon(int genre) const;
    // The covers still in the crates or on their way to the score card go
    // with them.
    void deleteCrates();
    const std::vector<Crate*>& crates() const { return crateList; }
    int newestGenre() const;
    bool allFull() const;

    // The cover is filed; the shelf holds it until it reaches the score card.
    void file(RecordHolder* cover);
    // The crates slide out one by one and empty themselves into the score
    // card; then comes the next step.
    void emptyCrates(std::function<void()> then);
    // Nine new covers in every crate (a developer key).
    void fillForTesting(const DealContext& deal);

    void show();
    void hide();
    // While a level's crates are out: the crates and the pool items fade
    // with the screen.
    bool fadeWithScreen() const { return showPoolItems; }
    void addFadeables(std::vector<Fadeable*>& fadeables) const;

private:
    // 9 when every genre has its crate.
    int pickNewCrateGenre() const;
    void onCoverCounted(RecordHolder* cover);

    Board& board;
    std::function<void()> coverCounted;
    BitmapFont* defaultFont = nullptr;
    std::vector<Crate*> crateList;
    // Covers filed in the crates until they reach the score card; owned.
    std::list<RecordHolder*> filed;
    bool showPoolItems = false;
};
