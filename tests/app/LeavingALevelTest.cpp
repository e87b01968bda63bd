#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/MusicStream.h"
#include "engine/Renderable.h"
#include "engine/ResourceManager.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/CoverClock.h"
#include "game/pieces/Crate.h"
#include "game/guide/Pindle.h"
#include "game/collection/RareRecordsDisplay.h"
#include "game/pieces/Record.h"
#include "game/collection/ScreenInventory.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenInGameMenu.h"
#include "menus/ScreenOptions.h"
#include "menus/ScreenSplash.h"
#include "platform/Random.h"
#include "shell/ScreenDeck.h"
#include "support/CaseName.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

// The walk through the real game: it plays into a state where the level
// owns the most and leaves it by one of the ways the game offers. After
// each way out, every drawable that shows is the current screen's (or of
// what it opened, or of the application: the guide, the covers overlay),
// the guide says nothing of the level over another screen, nothing of a
// hidden screen happens for ten seconds, and the next Play starts a level
// whose records move and which ends. A level left for the main menu comes
// back as it was left.

namespace {

using Entries = ApplicationHarness::Entries;

constexpr std::uint32_t minute = 60000;
constexpr std::uint32_t watchMs = 10000;
constexpr std::uint32_t settleMs = 1500;

const char applicationTag = 'a';
const char scoreCardTag = 'c';

// Whose each drawable is: the application's when it was there before the
// game's first turn (the guide, the covers overlay); afterwards the screen's
// that was current at the end of the turn in which it first showed. What
// first shows on the playing screen while its level's score card is up is
// the card's when it stands over the level (the card stays over the
// inventory screen after its level), else the level's. The places of the
// rare-records shelf are always the inventory screen's (a catch in play
// rebuilds them).
class Makers {
public:
    explicit Makers(ApplicationHarness& harness)
        : harness(harness)
    {
        for (const auto& drawable : harness.engine().getSprites())
            makers[drawable->getSerial()] = &applicationTag;
        harness.watchEachTurn([this] { note(); });
    }

    const void* of(const SceneEntry& entry) const
    {
        const ScreenDeck& deck = harness.application().getScreenDeck();
        if (onTheShelf(entry))
            return deck.find<ScreenInventory>();
        const auto maker = makers.find(entry.serial);
        if (maker == makers.end())
            return nullptr;
        if (maker->second == &scoreCardTag && entry.z < propertyInt("z_overlay"))
            return deck.find<ScreenStandard>();
        return maker->second;
    }

private:
    bool onTheShelf(const SceneEntry& entry) const
    {
        const ScreenInventory* inventory = harness.application().getScreenDeck().find<ScreenInventory>();
        const RareRecordsDisplay* shelf = inventory ? inventory->getRareRecordsDisplay() : nullptr;
        for (int place = 0; shelf && place < shelf->slotCount(); ++place)
            if (shelf->slotSprite(place).getSerial() == entry.serial)
                return true;
        return false;
    }

    void note()
    {
        const ScreenDeck& deck = harness.application().getScreenDeck();
        const ScreenStandard* game = deck.find<ScreenStandard>();
        const bool cardUp = game && deck.getCurrent() == game && game->getLevelEnd().getScoreCard();
        const void* maker = cardUp ? static_cast<const void*>(&scoreCardTag) : deck.getCurrent();
        for (const auto& drawable : harness.engine().getSprites())
            if (drawable->isVisible())
                makers.emplace(drawable->getSerial(), maker);
    }

    ApplicationHarness& harness;
    std::map<std::uint64_t, const void*> makers;
};

// Where the game is and, while the level is out of sight, what a player
// could notice of it.
struct Snapshot {
    const Screen* current = nullptr;
    int score = 0;
    int level = 0;
    std::size_t poolItems = 0;
    std::size_t fallingRecords = 0;
    std::size_t brokenMarkers = 0;
    int multiplier = 0;
    int runningClocks = 0;
    bool running = false;
    bool playing = false;
    bool held = false;
    bool scoreCard = false;
    std::set<std::string> music;

    auto tied() const
    {
        return std::tie(current, score, level, poolItems, fallingRecords, brokenMarkers, multiplier, runningClocks,
            running, playing, held, scoreCard, music);
    }
    bool operator==(const Snapshot& other) const { return tied() == other.tied(); }
};

void PrintTo(const Snapshot& shot, std::ostream* out)
{
    *out << "score " << shot.score << ", level " << shot.level << ", " << shot.poolItems << " items, "
         << shot.fallingRecords << " records, " << shot.brokenMarkers << " piles, multiplier " << shot.multiplier
         << ", " << shot.runningClocks << " clocks" << (shot.running ? ", running" : "")
         << (shot.playing ? ", playing" : "") << (shot.held ? ", held" : "") << (shot.scoreCard ? ", card" : "")
         << ", music:";
    for (const std::string& stream : shot.music)
        *out << " " << stream;
}

// What the player had of the level when he left it: its crates and what
// they hold, the covers caught in the boxes, the piles and the score.
struct Kept {
    int level = 0;
    int score = 0;
    int multiplier = 0;
    std::size_t brokenMarkers = 0;
    std::vector<std::pair<int, int>> crates;
    std::vector<std::pair<const RecordHolder*, const Record*>> caught;

    auto tied() const { return std::tie(level, score, multiplier, brokenMarkers, crates, caught); }
    bool operator==(const Kept& other) const { return tied() == other.tied(); }
};

void PrintTo(const Kept& kept, std::ostream* out)
{
    *out << "level " << kept.level << ", score " << kept.score << ", multiplier " << kept.multiplier << ", "
         << kept.brokenMarkers << " piles, crates:";
    for (const auto& [genre, count] : kept.crates)
        *out << " " << genre << "/" << count;
    *out << ", " << kept.caught.size() << " caught covers in the boxes";
}

// The texts the guide says for a level: its lessons, its tips of play and
// the game's end.
const char* const levelTexts[] = {"tutorial_level1", "tutorial_dragACover", "tutorial_goodJob",
    "tutorial_turntable", "tutorial_turntableGoodJob", "tutorial_goldRecord", "tutorial_platinumRecord",
    "tutorial_clock", "tutorial_level6", "tutorial_level7", "tutorial_brokenRecord", "tutorial_removeTurntable",
    "tutorial_filledCover", "tutorial_clickOnRecord", "tutorial_cleaner", "pindle_gameOver"};

class LeavingTest;

// A state the level is played into, with the properties it needs.
struct State {
    std::string name;
    Entries properties;
    // A player who has played before (rare covers are dealt to them).
    bool returning = false;
    // Tips still to be given by the guide.
    std::vector<std::string> lessons;
    std::function<void(LeavingTest&)> reach;
    // What the next level must do once it plays, besides running.
    std::function<void(LeavingTest&)> afterComingBack = {};
};

// A way out of the level, and what it must leave behind besides.
struct Way {
    std::string name;
    std::function<void(LeavingTest&)> leave;
    std::function<void(LeavingTest&)> check;
    // The game ends with it.
    bool quits = false;
    // The next Play goes on with the level left.
    bool comesBack = false;
};

struct LeaveCase {
    std::string name;
    State state;
    Way way;
};
void PrintTo(const LeaveCase& walk, std::ostream* out) { *out << walk.name; }

LeaveCase walk(const State& state, const Way& way)
{
    return {state.name + "_" + way.name, state, way};
}

class LeavingTest : public ::testing::TestWithParam<LeaveCase> {
public:
    void start(const State& state)
    {
        Entries properties = state.properties;
        properties.emplace("cheat_keys", "1");
        // Caught covers wait in their boxes until they are filed.
        properties.emplace("autoCrate", "false");
        harness.useShippedData(properties);
        harness.start();
        makers = std::make_unique<Makers>(harness);
        harness.advance(500, 50);
        harness.enterAsNewPlayer("Ann");
        harness.markTipsSeen();
        Inventory& inventory = *app().getInventory();
        for (const std::string& lesson : state.lessons)
            inventory.flags[lesson] = false;
        inventory.flags["playedBefore"] = state.returning;
        platform::Random::seed(7);
        harness.clickPlay();
        ASSERT_TRUE(playOn(!state.lessons.empty())) << "the first level starts";
    }

    Application& app() { return harness.application(); }
    ScreenDeck& deck() { return app().getScreenDeck(); }
    Screen* current() { return deck().getCurrent(); }
    ScreenStandard& game() { return *deck().find<ScreenStandard>(); }
    ScreenSplash* mainMenu() { return deck().find<ScreenSplash>(); }
    ScreenInventory* inventoryScreen() { return deck().find<ScreenInventory>(); }
    Pindle& guide() { return static_cast<Pindle&>(*app().getPindle()); }

    void key(const std::string& name)
    {
        harness.pressKey(name);
        harness.advance(50, 50);
    }

    const SceneEntry* shown(const Scene& scene, const std::string& name) const
    {
        const SceneEntry* found = nullptr;
        for (const SceneEntry& entry : scene.entries())
            if (!entry.isText && entry.name == name && entry.visible && (!found || entry.z > found->z))
                found = &entry;
        return found;
    }

    bool shows(const std::string& name)
    {
        const Scene scene = harness.scene();
        return shown(scene, name) != nullptr;
    }

    // A click on the topmost visible sprite of that name, once it shows.
    void clickOn(const std::string& name)
    {
        ASSERT_TRUE(harness.advanceUntil([this, &name] { return shows(name); }, 5000)) << "no visible " << name;
        const Scene scene = harness.scene();
        const SceneEntry* target = shown(scene, name);
        harness.click(static_cast<int>(target->x) + 12, static_cast<int>(target->y) + 8);
        harness.advance(100, 50);
    }

    static platform::Point centreOf(const SpriteContainer& item)
    {
        const Sprite* sprite = item.getSprite();
        return {static_cast<int>(item.getX() + sprite->getWidth() / 2),
            static_cast<int>(item.getY() + static_cast<float>(sprite->getHeight()) / 2)};
    }

    void drag(const SpriteContainer& item, const SpriteContainer& to)
    {
        const platform::Point from = centreOf(item);
        const platform::Point at = centreOf(to);
        harness.moveMouse(from.x, from.y);
        harness.advance(10);
        harness.pressMouse();
        harness.advance(10);
        harness.moveMouse(at.x, at.y);
        harness.advance(10);
        harness.releaseMouse();
        harness.advance(10);
    }

    // A ready item of that kind in the pool, out of the boxes; null when
    // none.
    RecordHolder* poolItem(bool (RecordHolder::*kind)() const)
    {
        for (RecordHolder* holder : game().poolHolders())
            if ((holder->*kind)() && holder->isReady() && holder->isVisible() && !game().getColumns().isInBox(holder))
                return holder;
        return nullptr;
    }

    bool aCoverWaitsInItsBox()
    {
        const auto& boxes = game().getColumns().getBoxes();
        return std::any_of(boxes.begin(), boxes.end(), [](const CoverBox* box) {
            return box->getCover() && box->getCover()->hasRecord() && !box->getCover()->isTurntable();
        });
    }

    bool everyColumnHasBrokenRecords()
    {
        for (int column = 0; column < 3; ++column) {
            const int x = propertyInt("record_col" + std::to_string(column) + "_x");
            const auto& markers = game().getColumns().getBrokenMarkers();
            if (std::none_of(markers.begin(), markers.end(),
                    [x](const Sprite* marker) { return static_cast<int>(marker->getX()) == x; }))
                return false;
        }
        return true;
    }

    // From wherever the game stands, on into a level that runs: Play (and
    // the inventory screen's next level for a returning player), play
    // again, resume, the guide's OK when he holds the game (unless a
    // lesson may hold it). Once the level is back (running, its intro may
    // still show), onceBack looks at it. What the guide says of a level
    // over the other screens on the way is noted.
    bool playOn(bool heldByALesson = false, const std::function<void()>& onceBack = {})
    {
        bool back = false;
        for (int waited = 0; waited < 40000; waited += 50) {
            if (!current()) {
                harness.advance(50, 50);
                continue;
            }
            ScreenStandard* playing = deck().find<ScreenStandard>();
            const bool inTheLevel = playing && current() == playing;
            if (!inTheLevel)
                noteLevelPage();
            if (inTheLevel && playing->getLevelState().running && !back) {
                back = true;
                if (onceBack)
                    onceBack();
            }
            if (inTheLevel && playing->getLevelState().playing && playing->getLevelState().running
                && (heldByALesson || !playing->isHeld()))
                return true;
            const Scene scene = harness.scene();
            const char* next = nullptr;
            if (current() == mainMenu())
                next = "button_mainMenu_play";
            else if (current() == deck().find<ScreenHighScores>())
                next = "button_mainMenu_playAgain";
            else if (current() == inventoryScreen())
                next = "button_nextLevel";
            else if (shown(scene, "button_pindleOK"))
                next = "button_pindleOK";
            if (current() == deck().find<ScreenInGameMenu>())
                key("Escape");
            else if (next && shown(scene, next))
                clickOn(next);
            harness.advance(50, 50);
        }
        return false;
    }

    // The guide's page when it is one of a level's.
    std::string levelPage()
    {
        if (!guide().hasPages())
            return "";
        const std::string page = guide().currentPage();
        const std::string name = app().getCurrentProfileName();
        for (const char* key : levelTexts) {
            std::string text = ResourceManager::instance().getString(key);
            for (auto at = text.find("PLAYERNAME"); at != std::string::npos; at = text.find("PLAYERNAME", at))
                text.replace(at, std::string("PLAYERNAME").size(), name);
            std::stringstream pages(text);
            for (std::string said; std::getline(pages, said, '|');)
                if (said == page)
                    return page;
        }
        return "";
    }

    void noteLevelPage()
    {
        const std::string page = levelPage();
        if (!page.empty())
            pagesElsewhere.insert("\"" + page + "\" over " + nameOf(current()));
    }

    Kept keptOfTheLevel()
    {
        ScreenStandard& level = game();
        Kept kept;
        kept.level = level.getLevel();
        kept.score = level.getScore();
        kept.multiplier = level.getStereo().getMultiplier();
        kept.brokenMarkers = level.getColumns().getBrokenMarkers().size();
        for (const Crate* crate : level.crates())
            kept.crates.emplace_back(crate->getGenre(), crate->recordCount());
        for (const CoverBox* box : level.getColumns().getBoxes())
            if (box->getCover() && box->getCover()->hasRecord())
                kept.caught.emplace_back(box->getCover(), box->getCover()->getRecord());
        return kept;
    }

    // The falling records that no cover holds, and how far down each is.
    std::map<const Record*, float> freeRecordHeights()
    {
        std::map<const Record*, float> heights;
        for (const Record* record : game().fallingRecords())
            if (!record->getCover() && !record->isShattered())
                heights[record] = record->getY();
        return heights;
    }

    Snapshot snapshot()
    {
        ScreenStandard& level = game();
        Snapshot shot;
        shot.current = current();
        if (level.isShown())
            return shot;
        shot.score = level.getScore();
        shot.level = level.getLevel();
        shot.poolItems = level.poolHolders().size();
        shot.fallingRecords = level.fallingRecords().size();
        shot.brokenMarkers = level.getColumns().getBrokenMarkers().size();
        shot.multiplier = level.getStereo().getMultiplier();
        shot.runningClocks = level.getRecords().getRunningClocks();
        shot.running = level.getLevelState().running;
        shot.playing = level.getLevelState().playing;
        shot.held = level.isHeld();
        shot.scoreCard = level.getLevelEnd().getScoreCard() != nullptr;
        for (const auto& stream : harness.engine().getStreams())
            if (stream->isPlaying())
                shot.music.insert(stream->getFileName());
        return shot;
    }

    std::string nameOf(const void* maker)
    {
        if (maker == &applicationTag)
            return "the application";
        if (maker == &scoreCardTag)
            return "the level's score card";
        const std::map<const void*, std::string> screens = {{deck().find<ScreenStandard>(), "the playing screen"},
            {mainMenu(), "the main menu"}, {inventoryScreen(), "the inventory screen"},
            {deck().find<ScreenInGameMenu>(), "the in-game menu"}, {deck().find<ScreenOptions>(), "the options"},
            {deck().find<ScreenHighScores>(), "the high scores"}};
        const auto screen = screens.find(maker);
        return screen == screens.end() ? "a screen now gone" : screen->second;
    }

    // What shows without being the current screen's, its dialog's or the
    // application's. Under the in-game menu (and the options over it) the
    // game may show beneath the menu's lowest layer; over the inventory
    // screen after a level, the level's score card.
    std::vector<std::string> strays()
    {
        const Screen* now = current();
        std::set<const void*> own = {now, &applicationTag};
        std::set<const void*> beneath;
        if (now == deck().find<ScreenOptions>())
            beneath = {deck().find<ScreenInGameMenu>(), deck().find<ScreenStandard>()};
        else if (now == deck().find<ScreenInGameMenu>())
            beneath = {deck().find<ScreenStandard>()};
        if (now == inventoryScreen())
            own.insert(&scoreCardTag);
        const Scene scene = harness.scene();
        int floor = INT_MAX;
        for (const SceneEntry& entry : scene.entries())
            if (entry.visible && makers->of(entry) == now)
                floor = std::min(floor, entry.z);
        std::vector<std::string> found;
        for (const SceneEntry& entry : scene.entries()) {
            if (!entry.visible || alphaOf(entry.colour) == 0)
                continue;
            const void* maker = makers->of(entry);
            if (own.count(maker) || (beneath.count(maker) && entry.z < floor))
                continue;
            found.push_back(entry.describe() + " (" + nameOf(maker) + ")");
        }
        return found;
    }

    void expectOnlyTheCurrentScreenShows(const std::string& when)
    {
        EXPECT_EQ(strays(), std::vector<std::string>()) << when << ", over " << nameOf(current());
        if (current() != &game()) {
            EXPECT_EQ(levelPage(), "") << when << ": the guide says it over " << nameOf(current());
        }
    }

    // Records move, the pause button and the guide stand where a player
    // can reach them, and the level ends (the first filed cover fills its
    // crate).
    void expectTheLevelRuns()
    {
        const std::map<const Record*, float> heights = freeRecordHeights();
        harness.advance(500, 50);
        const auto& falling = game().fallingRecords();
        EXPECT_TRUE(std::any_of(falling.begin(), falling.end(), [&heights](const Record* record) {
            const auto before = heights.find(record);
            return before != heights.end() && record->getY() > before->second;
        })) << "the records move";
        EXPECT_TRUE(shows("button_pause"));
        // The records move, so no lesson stands him among the boxes: a page
        // he has is a tip, said in front of the board.
        if (guide().hasPages()) {
            EXPECT_EQ(guide().getZ(), propertyInt("z_pindle")) << "in front of the board";
        }
        expectOnlyTheCurrentScreenShows("in the next level");
        ResourceManager::instance().setPropertyInt("crate_capacity", 1);
        ScriptedPlayer player(harness, game());
        EXPECT_TRUE(player.playUntil([this] { return inventoryScreen() && current() == inventoryScreen(); },
            3 * minute))
            << "the level ends";
    }

    ApplicationHarness harness;
    std::unique_ptr<Makers> makers;
    std::set<std::string> pagesElsewhere;
    // The item the player had in his hand when he left.
    const RecordHolder* carried = nullptr;
};

TEST_P(LeavingTest, NothingOfTheLevelStaysAndTheNextPlayRuns)
{
    const LeaveCase& walk = GetParam();
    start(walk.state);
    if (HasFatalFailure())
        return;
    walk.state.reach(*this);
    if (HasFatalFailure())
        return;
    walk.way.leave(*this);
    if (HasFatalFailure())
        return;
    if (walk.way.quits) {
        harness.advance(watchMs, 50);
        ASSERT_FALSE(harness.exitCodes().empty());
        EXPECT_EQ(harness.exitCodes().front(), 1);
        return;
    }
    harness.advance(settleMs, 50);
    expectOnlyTheCurrentScreenShows("after leaving");
    const Snapshot before = snapshot();
    harness.advance(watchMs, 50);
    EXPECT_EQ(snapshot(), before) << "nothing of a hidden screen happens for ten seconds";
    expectOnlyTheCurrentScreenShows("ten seconds later");
    if (walk.way.check)
        walk.way.check(*this);
    const Kept left = keptOfTheLevel();
    const auto asLeft = [this, &left] { EXPECT_EQ(keptOfTheLevel(), left) << "the level comes back as it was left"; };
    ASSERT_TRUE(playOn(false, walk.way.comesBack ? std::function<void()>(asLeft) : std::function<void()>()))
        << "the next Play starts a level";
    EXPECT_EQ(pagesElsewhere, std::set<std::string>()) << "the guide says nothing of a level over another screen";
    if (walk.state.afterComingBack)
        walk.state.afterComingBack(*this);
    if (HasFatalFailure())
        return;
    expectTheLevelRuns();
}

// The states: the player plays as ScriptedPlayer plays, or puts an item
// where the state wants it.

const State shatteredColumns{"ShatteredColumnsAndACoverWaiting", {}, false, {}, [](LeavingTest& walk) {
    ScriptedPlayer player(walk.harness, walk.game());
    ASSERT_TRUE(player.playUntil([&walk] { return walk.aCoverWaitsInItsBox(); }, 2 * minute));
    player.setIdle(true);
    ASSERT_TRUE(player.playUntil([&walk] { return walk.everyColumnHasBrokenRecords(); }, 3 * minute));
    ASSERT_TRUE(walk.aCoverWaitsInItsBox());
}};

// A turntable has just caught a record: it stands on the deck, its music
// is about to start and the light bars flash.
void putATurntableUnderARecord(LeavingTest& walk)
{
    ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.poolItem(&RecordHolder::isTurntable); }));
    walk.drag(*walk.poolItem(&RecordHolder::isTurntable), *walk.game().getColumns().getBoxes().back());
    ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.game().getStereo().getTurntable(); }, minute));
}

const Entries turntablesDealt = {{"unlockGoal1", "0"}, {"level_turntables", "1"}, {"turntable_chance", "1"}};

const State turntableCatch{"ATurntableJustCaught", turntablesDealt, false, {}, putATurntableUnderARecord};

// A clock started a moment ago: the records slow down, its stars are in
// the air and its countdown runs.
const State runningClock{"AClockJustStarted",
    {{"unlockGoal1", "0"}, {"unlockGoal2", "0"}, {"unlockGoal3", "0"}, {"turntable_chance", "0"},
        {"level_clocks", "1"}, {"clock_chance", "1"}},
    false, {}, [](LeavingTest& walk) {
        ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.poolItem(&RecordHolder::isClock); }));
        const platform::Point at = LeavingTest::centreOf(*walk.poolItem(&RecordHolder::isClock));
        walk.harness.click(at.x, at.y);
        walk.harness.advance(100, 50);
        ASSERT_EQ(walk.game().getRecords().getRunningClocks(), 1);
    }, [](LeavingTest& walk) {
        walk.harness.advance(1000, 50);
        for (const RecordHolder* holder : walk.game().poolHolders()) {
            const auto* clock = dynamic_cast<const CoverClock*>(holder);
            if (clock && clock->isActivated()) {
                EXPECT_EQ(alphaOf(clock->getSprite()->getColour()), 0u) << "the running clock has faded away";
            }
        }
    }};

// A turntable new to the player comes: its lesson holds the level for as
// long as the player reads, its OK on the first page included, until the
// turntable is in a box.
void expectALessonToHoldTheLevel(LeavingTest& walk)
{
    walk.app().getInventory()->flags["turntable"] = false;
    ResourceManager::instance().setPropertyInt("maxPowerups", ItemPool::slotCount);
    ASSERT_NE(walk.game().dealItem(false, 6, true, false, false), nullptr);
    ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.shows("tutorialTurntable"); }));
    walk.clickOn("button_pindleOK");
    const std::map<const Record*, float> heights = walk.freeRecordHeights();
    walk.harness.advance(3000, 50);
    EXPECT_TRUE(walk.game().isHeld()) << "the lesson's last page holds the level";
    EXPECT_EQ(walk.freeRecordHeights(), heights) << "no record falls during the lesson";
    ASSERT_TRUE(walk.poolItem(&RecordHolder::isTurntable));
    walk.drag(*walk.poolItem(&RecordHolder::isTurntable), *walk.game().getColumns().getBoxes().back());
    ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return !walk.game().isHeld(); })) << "the lesson is done";
}

// The first turntable has come: the guide explains it, its pop-up stands
// beside it and the game waits.
const State itemLesson{"AnItemLessonUp", turntablesDealt, false, {"turntable"}, [](LeavingTest& walk) {
    ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.shows("tutorialTurntable"); }));
    ASSERT_TRUE(walk.game().isHeld());
}, expectALessonToHoldTheLevel};

const Entries clocksToo = {{"unlockGoal1", "0"}, {"unlockGoal2", "0"}, {"unlockGoal3", "0"},
    {"turntable_chance", "0"}, {"clock_chance", "0"}};

// The guide speaks of an item only while it stands in the pool beside its
// pop-up.
void expectNoLessonWithoutItsItem(LeavingTest& walk)
{
    walk.harness.advance(2000, 50);
    for (const auto& [kind, popup] : {std::pair{&RecordHolder::isClock, "tutorialClock"},
             std::pair{&RecordHolder::isTurntable, "tutorialTurntable"}})
        if (walk.shows(popup)) {
            EXPECT_NE(walk.poolItem(kind), nullptr) << popup << " beside no item";
        }
    EXPECT_FALSE(walk.game().isHeld() && !walk.shows("tutorialClock") && !walk.shows("tutorialTurntable"))
        << "held by a lesson that shows nowhere";
    expectALessonToHoldTheLevel(walk);
}

// Two items new to the player in one deal: the turntable's lesson is up,
// the clock's waits for it.
const State twoLessons{"TwoLessonsPending", clocksToo, false, {"turntable", "clock"}, [](LeavingTest& walk) {
    ASSERT_NE(walk.game().dealItem(false, 6, true, false, false), nullptr);
    ASSERT_NE(walk.game().dealItem(false, 3, true, false, false), nullptr);
    ASSERT_TRUE(walk.harness.advanceUntil(
        [&walk] { return walk.shows("tutorialTurntable") && walk.poolItem(&RecordHolder::isClock); }));
    ASSERT_FALSE(walk.shows("tutorialClock")) << "the clock's lesson waits";
}, expectNoLessonWithoutItsItem};

// A lesson holds the level, so only the developer key loses the game in
// the middle of one.
const State lessonThenGameOver{"TheGameLostDuringALesson", turntablesDealt, false, {"turntable"},
    [](LeavingTest& walk) {
        ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.shows("tutorialTurntable"); }));
        walk.harness.typeText("G");
        walk.harness.advance(500, 50);
        ASSERT_TRUE(walk.game().isGameOver());
        EXPECT_FALSE(walk.shows("tutorialTurntable")) << "the lesson ends with the game";
    }};

// An item new to the player is dealt and the player leaves before it has
// slid into the pool.
const State anItemOnItsWay{"ANewItemOnItsWay", {{"unlockGoal1", "0"}, {"coverSlideLength", "3000"}}, false, {},
    [](LeavingTest& walk) {
        walk.app().getInventory()->flags["turntable"] = false;
        const RecordHolder* turntable = walk.game().dealItem(false, 6, true, false, false);
        ASSERT_TRUE(turntable && turntable->isTurntable());
        ASSERT_FALSE(turntable->isReady());
        walk.harness.advance(50, 50);
    }, expectALessonToHoldTheLevel};

// A cover picked up and let go over the board, where nothing takes it:
// it stays in the hand.
const State coverInTheHand{"ACoverInTheHand", {}, false, {}, [](LeavingTest& walk) {
    ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.poolItem(&RecordHolder::isPoolItem); }));
    walk.carried = walk.poolItem(&RecordHolder::isPoolItem);
    const platform::Point at = LeavingTest::centreOf(*walk.carried);
    walk.harness.moveMouse(at.x, at.y);
    walk.harness.advance(10);
    walk.harness.pressMouse();
    walk.harness.advance(10);
    walk.harness.moveMouse(300, 300);
    walk.harness.advance(10);
    walk.harness.releaseMouse();
    walk.harness.advance(50, 50);
    ASSERT_EQ(walk.game().getDragAndDrop().getActiveHolder(), walk.carried);
}, [](LeavingTest& walk) {
    EXPECT_EQ(walk.game().getDragAndDrop().getActiveHolder(), nullptr);
    const auto& slots = walk.game().getItemPool().getSlots();
    EXPECT_NE(std::find(slots.begin(), slots.end(), walk.carried), slots.end()) << "back in its place in the pool";
}};

bool everyCrateHoldsACover(LeavingTest& walk)
{
    const std::vector<Crate*>& crates = walk.game().crates();
    return std::all_of(crates.begin(), crates.end(), [](const Crate* crate) { return crate->recordCount() > 0; });
}

// The third level: a cover filed in each of its three crates, and filled
// covers waiting in their boxes.
const State coversAtLevelThree{"FilledCoversWaitingAtLevelThree", {{"crate_capacity", "1"}}, false, {},
    [](LeavingTest& walk) {
        ScriptedPlayer player(walk.harness, walk.game());
        ASSERT_TRUE(player.playUntil([&walk] {
            const LevelState& level = walk.game().getLevelState();
            return walk.game().getLevel() == 3 && level.running && level.playing;
        }, 10 * minute));
        ResourceManager::instance().setPropertyInt("crate_capacity", 10);
        ASSERT_TRUE(player.playUntil([&walk] { return everyCrateHoldsACover(walk) && walk.aCoverWaitsInItsBox(); },
            5 * minute));
        ASSERT_EQ(walk.game().crates().size(), 3u);
    }};

// A returning player's rare record caught: its overlay is up, its cover
// flies to it and the records stop.
const State rareCatch{"ARareRecordCaught", {{"rare_chance", "1"}}, true, {}, [](LeavingTest& walk) {
    ScriptedPlayer player(walk.harness, walk.game());
    ASSERT_TRUE(player.playUntil(
        [&walk] { return walk.game().getRareCatch().getCelebratedCover() != nullptr; }, 3 * minute));
}};

// The level's end: the score card is up and the crates empty into it.
const State scoreCard{"TheScoreCardUp", {{"crate_capacity", "1"}}, false, {}, [](LeavingTest& walk) {
    ScriptedPlayer player(walk.harness, walk.game());
    ASSERT_TRUE(player.playUntil([&walk] { return walk.game().getLevelEnd().getScoreCard() != nullptr; }, 3 * minute));
}};

// A record shattered above the top: the game is over and the guide says
// so.
const State gameOver{"TheGameOver", {{"shatterPenaltyDistance", "200"}}, false, {}, [](LeavingTest& walk) {
    ScriptedPlayer player(walk.harness, walk.game());
    player.setIdle(true);
    ASSERT_TRUE(player.playUntil([&walk] { return walk.game().isGameOver(); }, 3 * minute));
}};

// The ways out.

void toTheMainMenu(LeavingTest& walk)
{
    walk.key("Escape");
    walk.clickOn("button_mainMenu");
    walk.clickOn("button_ok_short");
    ASSERT_EQ(walk.current(), walk.mainMenu());
}

const Way mainMenu{"PauseThenMainMenu", toTheMainMenu, {}, false, true};

const Way optionsAndBack{"PauseThenOptionsAndBack", [](LeavingTest& walk) {
    walk.key("Escape");
    walk.clickOn("button_options");
    walk.clickOn("button_cancel_short");
    ASSERT_EQ(walk.current(), walk.deck().find<ScreenInGameMenu>());
}, {}};

const Way linerNotes{"MainMenuThenTheLinerNotes", [](LeavingTest& walk) {
    toTheMainMenu(walk);
    walk.clickOn("button_mainMenu_linerNotes");
    walk.harness.advance(2000, 50);
    walk.clickOn("button_back");
    ASSERT_EQ(walk.current(), walk.mainMenu());
}, {}, false, true};

// A new game for the profile: nothing of the last one is in it.
void expectANewGame(LeavingTest& walk)
{
    ScreenStandard& game = walk.game();
    EXPECT_EQ(game.getLevel(), 1);
    EXPECT_EQ(game.getScore(), 0);
    EXPECT_EQ(game.getStereo().getMultiplier(), 1);
    EXPECT_EQ(game.getStereo().getTurntable(), nullptr) << "an empty deck";
    EXPECT_TRUE(game.fallingRecords().empty());
    EXPECT_TRUE(game.getColumns().getBrokenMarkers().empty());
}

const Way sameProfile{"MainMenuThenTheSameProfile", [](LeavingTest& walk) {
    toTheMainMenu(walk);
    walk.clickOn("button_changeProfile");
    walk.clickOn("button_profiles_ok");
}, expectANewGame};

// A profile made from the main menu's list becomes current, also when the
// list is then cancelled.
void chooseANewProfile(LeavingTest& walk)
{
    walk.clickOn("button_changeProfile");
    walk.clickOn("button_profiles_new");
    walk.harness.typeText("Bob");
    walk.key("Return");
    walk.key("Return");
    walk.clickOn("button_profiles_cancel");
    ASSERT_EQ(walk.app().getCurrentProfileName(), "Bob");
    // The walk is not about the lessons.
    walk.harness.markTipsSeen();
}

void expectANewGameForBob(LeavingTest& walk)
{
    expectANewGame(walk);
    const std::vector<std::string> texts = walk.harness.scene().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Welcome, Bob!"), texts.end());
}

const Way newProfile{"MainMenuThenANewProfile", [](LeavingTest& walk) {
    toTheMainMenu(walk);
    chooseANewProfile(walk);
}, expectANewGameForBob};

const Way toTheInventory{"OnToTheInventoryScreen", [](LeavingTest& walk) {
    ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.current() == walk.inventoryScreen(); }));
}, {}};

// From the inventory screen shown over the level, back into it as soon as
// its next-level button lets the player.
const Way backFromTheInventory{"TheInventoryScreenAndStraightBack", [](LeavingTest& walk) {
    ASSERT_TRUE(walk.harness.advanceUntil([&walk] { return walk.current() == walk.inventoryScreen(); }));
    ASSERT_TRUE(walk.harness.goOnFromInventory());
    ASSERT_EQ(walk.current(), &walk.game());
}, {}};

const Way clickToTheHighScores{"AClickOnTheBoard", [](LeavingTest& walk) {
    walk.harness.click(300, 300);
    walk.harness.advance(100, 50);
    ASSERT_EQ(walk.current(), walk.deck().find<ScreenHighScores>());
}, {}};

// The game over, there is nothing to pause: Escape opens no menu, and a
// click leads on.
const Way escapeThenClick{"EscapeThenAClickOnTheBoard", [](LeavingTest& walk) {
    walk.key("Escape");
    ASSERT_EQ(walk.current(), &walk.game()) << "no in-game menu over a lost game";
    clickToTheHighScores.leave(walk);
}, {}};

// Bob is new to the game: his Play goes straight into a first level of his
// own, which the lost game's page does not hold.
const Way clickThenANewProfile{"AClickOnTheBoardThenANewProfile", [](LeavingTest& walk) {
    clickToTheHighScores.leave(walk);
    walk.clickOn("button_mainMenu_mainMenu");
    chooseANewProfile(walk);
}, expectANewGameForBob};

const Way guideToTheHighScores{"TheGuidesOk", [](LeavingTest& walk) {
    for (int page = 0; page < 5 && walk.guide().hasPages(); ++page)
        walk.clickOn("button_pindleOK");
    ASSERT_EQ(walk.current(), walk.deck().find<ScreenHighScores>()) << "no further click needed";
}, {}};

const Way quitting{"MainMenuThenQuit", [](LeavingTest& walk) {
    toTheMainMenu(walk);
    walk.clickOn("button_mainMenu_quit");
}, {}, true};

INSTANTIATE_TEST_SUITE_P(Walk, LeavingTest,
    ::testing::Values(walk(shatteredColumns, mainMenu), walk(shatteredColumns, sameProfile),
        walk(shatteredColumns, linerNotes), walk(shatteredColumns, quitting), walk(turntableCatch, mainMenu),
        walk(turntableCatch, newProfile), walk(runningClock, mainMenu), walk(runningClock, optionsAndBack),
        walk(itemLesson, mainMenu), walk(rareCatch, mainMenu), walk(rareCatch, backFromTheInventory),
        walk(scoreCard, toTheInventory), walk(gameOver, clickToTheHighScores), walk(gameOver, guideToTheHighScores),
        walk(twoLessons, mainMenu), walk(lessonThenGameOver, clickToTheHighScores),
        walk(lessonThenGameOver, guideToTheHighScores),
        walk(coversAtLevelThree, mainMenu), walk(gameOver, escapeThenClick), walk(anItemOnItsWay, mainMenu),
        walk(coverInTheHand, mainMenu), walk(gameOver, clickThenANewProfile)),
    CaseName());

}
