/*
 * Plays the playing screen end to end through the application harness. Each test starts the game
 * with property overrides, then acts through a scripted player, mouse and key input, typed
 * developer keys or direct calls on the screen and its item pool. It then checks levels, scores,
 * crates, columns, boxes, the saved inventory, the playtest log and the layout of the drawn scene.
 * Time moves only when a test advances the harness or lets the player play, so every check follows
 * an explicit wait. Parameterized groups cover forced deals per unlock stage, the pool slot an
 * item takes, and where a dragged cover ends; the unlock goals are a process-wide instance that
 * some tests set directly.
 */
#include "app/Application.h"
#include "engine/ResourceManager.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/CoverClock.h"
#include "game/pieces/Crate.h"
#include "game/guide/Pindle.h"
#include "game/pieces/Record.h"
#include "game/play/ScoreCard.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenHighScores.h"
#include "platform/Random.h"
#include "shell/ScreenDeck.h"
#include "state/UnlockGoals.h"
#include "engine/Hoverable.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "support/ApplicationHarness.h"
#include "support/LayoutBoxes.h"
#include "support/ScriptedPlayer.h"
#include "game/play/PlayingTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

TEST_F(PlayingScreenTest, ThePlayerFinishesTheFirstLevelAndItsCoversAreSaved)
{
    start();
    ScriptedPlayer player(harness, *game);
    // Plays up to five minutes of simulated time until the level's score card opens.
    ASSERT_TRUE(player.playUntil([this] { return scoreCardOpen(); }, 5 * minute));
    EXPECT_EQ(game->crates().size(), 1u);
    // Covers filed this level, summed over the three kinds the level stats count.
    const int filed = game->getLevelState().stats.plainFiled + game->getLevelState().stats.goldFiled
        + game->getLevelState().stats.platinumFiled;
    // The test expects the level to end only with at least crate_capacity covers filed.
    EXPECT_GE(filed, ResourceManager::instance().getPropertyInt("crate_capacity"));
    std::vector<std::string> albums;
    // Each holder in the crate is read as a Cover by static_cast, so the test relies on crates
    // holding only covers.
    for (const RecordHolder* holder : game->crates().front()->getRecords())
        albums.push_back(static_cast<const Cover*>(holder)->album());
    EXPECT_EQ(static_cast<int>(albums.size()), filed);
    const Inventory& inventory = *harness.application().getInventory();
    // Finishing the level adds every filed cover to the inventory.
    EXPECT_EQ(inventory.collectedCount, filed);
    int counted = 0;
    // albumCounts maps an album to how often it was collected; the sum over repeats must equal
    // filed.
    for (const auto& [key, times] : inventory.albumCounts)
        counted += times;
    EXPECT_EQ(counted, filed);
    const std::string saved = harness.workspace().readFile("offlineDemo/Ann_inventory.sav");
    for (const std::string& album : albums)
        EXPECT_NE(saved.find(album), std::string::npos) << album << " is in the saved inventory";
}

TEST_F(PlayingScreenTest, TheNextLevelsFollowWithMoreCrates)
{
    start();
    ScriptedPlayer player(harness, *game);
    ASSERT_TRUE(
        player.playUntil([this] { return game->getLevel() == 3 && game->getLevelState().running; }, 10 * minute));
    EXPECT_EQ(game->crates().size(), 3u);
    EXPECT_FALSE(game->isGameOver());
}

TEST_F(PlayingScreenTest, ALostGameEndsOnceWhenAPileReachesTheTop)
{
    // Playtest logging is on so the GAME OVER line can be counted in gameLog below.
    start({{"enable_playtest_logging", "1"}});
    ScriptedPlayer player(harness, *game);
    // An idle player catches nothing, so records break and the piles grow until one reaches the
    // top.
    player.setIdle(true);
    ASSERT_TRUE(player.playUntil([this] { return game->isGameOver(); }, 20 * minute));
    std::vector<int> lines;
    for (const int column : {22, 146, 270})
        lines.push_back(game->getColumns().shatterLine(column));
    const int start = ResourceManager::instance().getPropertyInt("recordShatter_y");
    const int step = ResourceManager::instance().getPropertyInt("shatterPenaltyDistance");
    // A record breaks only once it has fallen through its empty box, which
    // rises with the pile: after fifteen shatters the box stands above the
    // top, and the sixteenth record breaks there.
    EXPECT_EQ(*std::min_element(lines.begin(), lines.end()), start - 16 * step);
    EXPECT_TRUE(game->isHeld());
    // Only the first twenty characters of the guide page and the pindle_gameOver string are
    // compared.
    EXPECT_EQ(guide().currentPage().substr(0, 20),
        ResourceManager::instance().getString("pindle_gameOver").substr(0, 20));

    // Copied by value, so later changes to the screen's list leave this snapshot as it was.
    const std::list<Record*> before = game->fallingRecords();
    harness.advance(5000, 50);
    for (const Record* record : game->fallingRecords())
        EXPECT_NE(std::find(before.begin(), before.end(), record), before.end()) << "nothing new falls";
    // The game over is logged exactly once, not again on later passes.
    EXPECT_EQ(count(gameLog(), "====GAME OVER===="), 1);

    // Kept only to show in the failure message below.
    const int score = game->getScore();
    harness.click(300, 300);
    const auto* table = harness.application().getScreenDeck().find<ScreenHighScores>();
    // Any click after the end leads on; the high score table must then be the deck's current
    // screen.
    ASSERT_NE(table, nullptr) << "a click after the game's end leads to the high scores";
    EXPECT_EQ(harness.application().getScreenDeck().getCurrent(), table);
    EXPECT_EQ(game->getScore(), 0) << "the score was handed over to the table (" << score << ")";

    const ResourceManager& properties = ResourceManager::instance();
    // Clicks ten pixels right of and below the button_playAgain position properties.
    harness.click(static_cast<int>(properties.getPropertyFloat("button_playAgain_x")) + 10,
        static_cast<int>(properties.getPropertyFloat("button_playAgain_y")) + 10);
    ASSERT_TRUE(untilLevel(1)) << "a returning player goes on from the inventory screen";
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(harness.application().getInventory()->collectedCount, 0) << "a lost game adds nothing";
}

// A caught cover still on its way to its crate when the game ends and the
// player leads on to the high scores is filed nowhere: no points after the
// score went to the table, and no item dealt onto the left screen.
TEST_F(PlayingScreenTest, ACoverOnItsWayToItsCrateAtTheGamesEndFilesNothing)
{
    // Without scratched records every caught cover goes to its crate by itself.
    start({{"cheat_keys", "1"}, {"scratched_chance", "0"}});
    ScriptedPlayer player(harness, *game);
    // Plays until at least one record is caught, so a cover is on its way to its crate.
    ASSERT_TRUE(player.playUntil([this] { return game->getRecords().getRecordsCaught() > 0; }, minute));
    const std::size_t items = game->poolHolders().size();
    harness.typeText("g");
    // Only 20 ms pass before the click, so the caught cover is still travelling.
    harness.advance(20, 10);
    harness.click(300, 300);
    ASSERT_FALSE(game->isShown()) << "the click led on to the high scores";
    // Three seconds pass after leaving the screen; score and pool must then be as they were.
    harness.advance(3000, 50);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->poolHolders().size(), items);
    for (const RecordHolder* holder : game->poolHolders())
        EXPECT_FALSE(holder->isVisible()) << "nothing of the left screen shows";
}

TEST_F(PlayingScreenTest, EscapePausesWithEverythingHiddenAndResumesWhereItWas)
{
    start();
    // Two seconds so records are falling before the snapshot.
    harness.advance(2000, 50);
    // Each falling record's height, keyed by its pointer, to compare during and after the pause.
    std::map<const Record*, float> heights;
    for (const Record* record : game->fallingRecords())
        heights[record] = record->getY();
    harness.pressKey("Escape");
    harness.advance(50, 50);
    ASSERT_TRUE(game->isPaused());
    for (const Record* record : game->fallingRecords())
        EXPECT_FALSE(record->getVinyl()->isVisible());
    for (const RecordHolder* holder : game->poolHolders()) {
        // Pool holders that are not Covers are skipped by the dynamic_cast.
        const auto* cover = dynamic_cast<const Cover*>(holder);
        if (cover) {
            EXPECT_TRUE(cover->isBackShown());
        }
    }

    harness.advance(3000, 50);
    for (const Record* record : game->fallingRecords())
        EXPECT_EQ(record->getY(), heights.at(record)) << "nothing moves while paused";
    harness.pressKey("Escape");
    // Only 10 ms pass after resuming, so each record may move just a little; the check below
    // allows 2 pixels.
    harness.advance(10);
    ASSERT_FALSE(game->isPaused());
    for (const Record* record : game->fallingRecords()) {
        EXPECT_TRUE(record->getVinyl()->isVisible());
        EXPECT_NEAR(record->getY(), heights.at(record), 2.0f);
    }
    for (const RecordHolder* holder : game->poolHolders()) {
        const auto* cover = dynamic_cast<const Cover*>(holder);
        if (cover) {
            EXPECT_FALSE(cover->isBackShown());
        }
    }
}

// Every item unlocked from the start.
const ApplicationHarness::Entries everythingUnlocked = {{"unlockGoal1", "0"}, {"unlockGoal2", "0"},
    {"unlockGoal3", "0"}, {"unlockGoal4", "0"}, {"unlockGoal5", "0"}, {"unlockGoal6", "0"}};

TEST_F(PlayingScreenTest, ATurntableCatchRaisesTheMultiplierUntilTheNextShatter)
{
    start(everythingUnlocked);
    // dealReady(6) must give a turntable, asserted before it is dragged into box 2.
    RecordHolder* turntable = dealReady(6);
    ASSERT_TRUE(turntable->isTurntable());
    drag(*turntable, *game->getColumns().getBoxes()[2]);
    ScriptedPlayer player(harness, *game);
    // An idle player catches nothing itself, so the rise to 2 comes from the turntable's catch.
    player.setIdle(true);
    ASSERT_TRUE(player.playUntil([this] { return game->getStereo().getMultiplier() == 2; }, minute));
    EXPECT_EQ(game->getStereo().getMultiplierLabel().getText(), "multiplier: 2x");
    // Broken count before waiting, so the wait ends at the first shatter after the rise.
    const int broken = game->getLevelState().stats.broken;
    ASSERT_TRUE(player.playUntil([&] { return game->getLevelState().stats.broken > broken; }, 2 * minute));
    // After that shatter the multiplier is back to 1 and its label is empty.
    EXPECT_EQ(game->getStereo().getMultiplier(), 1);
    EXPECT_EQ(game->getStereo().getMultiplierLabel().getText(), "");
}

// What stands in a box is drawn in front of the box: a turntable as well as
// a cover.
TEST_F(PlayingScreenTest, AnItemInABoxIsDrawnInFrontOfIt)
{
    start(everythingUnlocked);
    RecordHolder* turntable = dealReady(6);
    ASSERT_TRUE(turntable->isTurntable());
    RecordHolder* cover = nullptr;
    // Takes the last ready, empty holder that is not a turntable.
    for (RecordHolder* holder : game->poolHolders())
        if (!holder->isTurntable() && holder->isReady() && !holder->getRecord())
            cover = holder;
    ASSERT_NE(cover, nullptr);
    const std::vector<CoverBox*>& boxes = game->getColumns().getBoxes();
    drag(*turntable, *boxes[1]);
    drag(*cover, *boxes[0]);
    harness.moveMouse(560, 40);
    harness.advance(10);
    ASSERT_EQ(boxes[1]->getCover(), turntable);
    ASSERT_EQ(boxes[0]->getCover(), cover);
    EXPECT_GT(turntable->getSprite()->getZ(), boxes[1]->getSprite()->getZ());
    EXPECT_GT(cover->getSprite()->getZ(), boxes[0]->getSprite()->getZ());
    EXPECT_TRUE(turntable->getSprite()->isVisible());
    saveShot("playing_turntableInABox.png");
}

// A filled cover back in the pool's right-hand column shows its genre icon
// whole, on its picture: clear of the screen's edge and of the names
// printed along the cover's top and bottom.
TEST_F(PlayingScreenTest, AFilledCoversGenreIconLiesOnItsPicture)
{
    start({{"autoCrate", "false"}});
    const std::vector<CoverBox*>& boxes = game->getColumns().getBoxes();
    // A free cover of the pool for a falling record, and that record's
    // empty box.
    const auto coverForARecord = [&]() -> std::pair<RecordHolder*, CoverBox*> {
        // A record and a box pair up when the record's x is one more than the box's; the holder
        // must be ready, outside every box and match the record.
        for (const Record* record : game->fallingRecords())
            for (CoverBox* box : boxes)
                for (RecordHolder* holder : game->poolHolders())
                    if (box->getX() + 1 == record->getX() && !box->hasCover() && !record->getCover()
                        && holder->isReady() && !game->getColumns().isInBox(holder) && holder->matches(*record))
                        return {holder, box};
        return {nullptr, nullptr};
    };
    RecordHolder* filled = nullptr;
    // At most twenty tries with half a second after each, so ten seconds of play at most.
    for (int tries = 0; tries < 20 && !filled; ++tries) {
        const auto [cover, box] = coverForARecord();
        if (cover) {
            drag(*cover, *box);
            filled = cover;
        }
        harness.advance(500, 50);
    }
    ASSERT_NE(filled, nullptr);
    // Waits up to a minute for the record to land in the cover.
    ASSERT_TRUE(harness.advanceUntil([filled] { return filled->getRecord() != nullptr; }, minute));
    // The right-hand column's top slot is given up to a box, and the filled
    // cover put back there.
    const std::size_t topRight = 10;
    // Slot 10 is column 2, row 0 in the numbering column * 5 + row that the slot tests use, the
    // place coverPoolSlotPosition(2, 0) gives below; any occupant is first dragged to an empty
    // box.
    if (RecordHolder* leaving = game->getItemPool().getSlots()[topRight]) {
        const auto emptyBox = std::find_if(boxes.begin(), boxes.end(), [](const CoverBox* box) {
            return !box->hasCover();
        });
        ASSERT_NE(emptyBox, boxes.end());
        drag(*leaving, **emptyBox);
    }
    const platform::Point slot = ItemPool::coverPoolSlotPosition(2, 0, false);
    // Drags by hand: press on the cover's centre, move 50 pixels past the slot's position on each
    // axis, release.
    harness.moveMouse(centre(*filled).x, centre(*filled).y);
    harness.advance(10);
    harness.pressMouse();
    harness.advance(10);
    harness.moveMouse(slot.x + 50, slot.y + 50);
    harness.advance(10);
    harness.releaseMouse();
    // One second for the cover to settle into the slot.
    harness.advance(1000, 50);
    harness.moveMouse(560, 40);
    harness.advance(10);
    ASSERT_EQ(game->getItemPool().getSlots()[topRight], filled);
    saveShot("playing_filledCoverInTheRightColumn.png");

    const Cover& cover = static_cast<const Cover&>(*filled);
    const Scene scene = harness.scene();
    const std::vector<LayoutBox> icon = {LayoutBox::of(*cover.getGenreIcon()->getSprite(), "the genre icon")};
    ASSERT_TRUE(cover.getGenreIcon()->isVisible());
    const LayoutBox picture = LayoutBox::of(*cover.getSprite(), "the cover");
    expectInside(icon, LayoutBox::screen());
    expectInside(icon, picture);
    // The names take about a quarter of the picture at its top and bottom.
    const float band = (picture.bottom - picture.top) / 4;
    expectApart(icon, {{"the names at the top", picture.left, picture.top, picture.right, picture.top + band},
        {"the names at the bottom", picture.left, picture.bottom - band, picture.right, picture.bottom}});
}

TEST_F(PlayingScreenTest, AClockSlowsTheRecordsForItsWholeLengthThenANewItemIsDealt)
{
    start(everythingUnlocked);
    // Cast to CoverClock right after the deal; the next line asserts it really is a clock.
    auto* clock = static_cast<CoverClock*>(dealReady(3));
    ASSERT_TRUE(clock->isClock());
    const std::size_t items = game->poolHolders().size();
    // Clicking the clock in the pool starts it, so exactly one must be running.
    harness.click(centre(*clock).x, centre(*clock).y);
    ASSERT_EQ(game->getRecords().getRunningClocks(), 1);
    const Record* record = nullptr;
    // Keeps the last record that is neither dropping nor in a cover.
    for (const Record* candidate : game->fallingRecords())
        if (!candidate->isDropping() && !candidate->getCover())
            record = candidate;
    ASSERT_NE(record, nullptr);
    const float before = record->getY();
    harness.advance(500, 50);
    const float slow = ResourceManager::instance().getPropertyFloat("slowSpeedMultiplier");
    // The drop over the half second must be the record's speed times slowSpeedMultiplier times 50,
    // within one pixel: speed 0.2 and multiplier 0.5 give 5.
    EXPECT_NEAR(record->getY() - before, record->getSpeed() * slow * 50, 1.0f);

    const auto& resources = ResourceManager::instance();
    // Clock length in ms: clockLength ticks of timer_clock_countdown_ms each, e.g. 10 * 1000 =
    // 10000.
    const int length = resources.getPropertyInt("clockLength") * resources.getPropertyInt("timer_clock_countdown_ms");
    // With 500 ms already passed this brings the total to length - 200, just before the end: 9800
    // for a 10000 ms clock.
    harness.advance(static_cast<std::uint32_t>(length - 700), 50);
    EXPECT_EQ(game->getRecords().getRunningClocks(), 1) << "still slow near the end";
    // Another 400 ms reaches length + 200, past the end: 10200 for a 10000 ms clock.
    harness.advance(400, 50);
    EXPECT_EQ(game->getRecords().getRunningClocks(), 0);
    EXPECT_EQ(std::count(game->poolHolders().begin(), game->poolHolders().end(), clock), 0);
    // The pool is back to its size with the clock in it, so one item replaced it.
    EXPECT_EQ(game->poolHolders().size(), items) << "a new item takes the clock's place";
}

TEST_F(PlayingScreenTest, ACleanerLowersTheColumnsLineByOneStep)
{
    start(everythingUnlocked);
    ScriptedPlayer player(harness, *game);
    player.setIdle(true);
    const int column = 270;
    const int start = ResourceManager::instance().getPropertyInt("recordShatter_y");
    // Idle play until this column's line stands at least 100 above recordShatter_y.
    ASSERT_TRUE(player.playUntil([&] { return game->getColumns().shatterLine(column) <= start - 100; }, 3 * minute));
    const int line = game->getColumns().shatterLine(column);
    const float boxY = game->getColumns().getBoxes()[2]->getY();
    RecordHolder* cleaner = dealReady(5);
    ASSERT_TRUE(cleaner->isCleaner());
    drag(*cleaner, *game->getColumns().getBoxes()[2]);
    harness.advance(1000, 50);
    const int step = ResourceManager::instance().getPropertyInt("shatterPenaltyDistance");
    EXPECT_EQ(game->getColumns().shatterLine(column), std::min(start, line + step));
    // The box moves down by the same step, with no such limit in the check.
    EXPECT_EQ(game->getColumns().getBoxes()[2]->getY(), boxY + static_cast<float>(step));
}

TEST_F(PlayingScreenTest, CratesGrowByOneEachLevelButTheFourthSeventhAndTenth)
{
    // Without bonus rounds, which take the place of levels.
    start({{"cheat_keys", "1"}, {"bonusLevel_1", "0"}, {"bonusLevel_2", "0"}, {"bonusLevel_3", "0"}});
    std::vector<std::size_t> crates;
    // Records crate counts on levels 1 to 11, ending each with the L key so untilLevel finds the
    // next.
    for (int level = 1; level <= 11; ++level) {
        ASSERT_TRUE(untilLevel(level)) << "level " << level;
        crates.push_back(game->crates().size());
        harness.typeText("L");
    }
    EXPECT_EQ(crates, (std::vector<std::size_t>{1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8}));
}

// Eight crates, each filled past its capacity: each counts to its capacity,
// and their "CRATE FULL!" signs keep apart from each other and off the
// counts and the genre icons.
TEST_F(PlayingScreenTest, FullCratesCountToTheirCapacityUnderSignsThatKeepApart)
{
    start({{"cheat_keys", "1"}, {"bonusLevel_1", "0"}, {"bonusLevel_2", "0"}, {"bonusLevel_3", "0"}});
    // Ten L presses lead from level 1 to level 11, where the growth table gives eight crates.
    for (int level = 2; level <= 11; ++level) {
        harness.typeText("L");
        ASSERT_TRUE(untilLevel(level)) << "level " << level;
    }
    ASSERT_EQ(game->crates().size(), 8u);
    // Nine covers into every crate each time.
    harness.typeText("u");
    // Each u adds nine records to every crate, so two give eighteen per crate, as asserted below.
    harness.advance(50, 50);
    harness.typeText("u");
    harness.advance(1000, 50);
    ASSERT_FALSE(scoreCardOpen()) << "the records still falling keep the level on";
    saveShot("playing_fullCrates.png");

    const Scene scene = harness.scene();
    const std::string capacity = std::to_string(ResourceManager::instance().getPropertyInt("crate_capacity"));
    std::vector<LayoutBox> counts;
    std::vector<LayoutBox> icons;
    for (const Crate* crate : game->crates()) {
        // Eighteen records, though each crate's count must still read crate_capacity.
        ASSERT_EQ(crate->getRecords().size(), 18u);
        const LayoutBox box = LayoutBox::of(*crate->getSprite(), "a crate");
        for (const SceneEntry& entry : scene.entries()) {
            // Only visible scene entries whose box lies inside this crate's sprite count for it.
            if (!entry.visible || !box.contains(LayoutBox::of(entry)))
                continue;
            if (entry.isText) {
                EXPECT_EQ(entry.text, capacity) << "a full crate's count";
                counts.push_back(LayoutBox::of(entry));
            } else if (entry.name.rfind("genreIcon_", 0) == 0) {
                icons.push_back(LayoutBox::of(entry));
            }
        }
    }
    EXPECT_EQ(counts.size(), 8u);
    const std::vector<LayoutBox> signs = visibleBoxes(scene, "fullCrateMessage");
    ASSERT_EQ(signs.size(), 8u);
    // Every pair of signs once: eight signs give 28 checks.
    for (std::size_t i = 0; i < signs.size(); ++i)
        for (std::size_t j = i + 1; j < signs.size(); ++j)
            expectApart({signs[i]}, {signs[j]});
    expectApart(signs, counts);
    EXPECT_EQ(icons.size(), 8u) << "the crates' genre icons";
    expectApart(signs, icons);
}

TEST_F(PlayingScreenTest, ThePlayTestLogHoldsTheGameAndEachLevel)
{
    start({{"enable_playtest_logging", "1"}});
    ScriptedPlayer player(harness, *game);
    std::vector<int> scores;
    std::vector<int> totals;
    for (const int level : {1, 2}) {
        // The collection size as each level begins, which that level's Total line must show.
        totals.push_back(harness.application().getInventory()->collectedCount);
        ASSERT_TRUE(player.playUntil([this] { return scoreCardOpen(); }, 10 * minute)) << "level " << level;
        // Score read while the score card is open, before the next level starts.
        scores.push_back(game->getScore());
        ASSERT_TRUE(untilLevel(level + 1));
    }
    const std::string log = gameLog();
    // The log must begin with the new-game header, found at position 0.
    EXPECT_EQ(log.find("\n====NEW GAME====\nPlayer: Ann\nDate: "), 0u) << log;
    // One separator before each of the two levels.
    EXPECT_EQ(count(log, "===================\nLevel: "), 2);
    for (const int level : {1, 2}) {
        std::ostringstream group;
        const auto index = static_cast<std::size_t>(level - 1);
        group << "Level: " << level << "\nScore: " << scores[index] << "\nTime: ";
        EXPECT_NE(log.find(group.str()), std::string::npos) << group.str() << " in\n" << log;
        // The collection as the level ended, before its covers were added.
        EXPECT_NE(log.find("\nTotal: " + std::to_string(totals[index]) + "\n"), std::string::npos);
    }
    // A game still under way has no GAME OVER line.
    EXPECT_EQ(count(log, "GAME OVER"), 0);
}

}

namespace {

// Same overrides as everythingUnlocked, for the tests that follow.
const ApplicationHarness::Entries unlocked = {{"unlockGoal1", "0"}, {"unlockGoal2", "0"}, {"unlockGoal3", "0"},
    {"unlockGoal4", "0"}, {"unlockGoal5", "0"}, {"unlockGoal6", "0"}};

// Counts falling records that are not shattered, since shattered ones can remain in the falling
// list.
int nonShatteredRecords(const ScreenStandard& game)
{
    return static_cast<int>(std::count_if(game.fallingRecords().begin(), game.fallingRecords().end(),
        [](const Record* record) { return !record->isShattered(); }));
}

}

// The game-over page stays on the playing screen until the player leads
// on: a clock that runs out meanwhile goes without a replacement.
TEST_F(PlayingScreenTest, AClockThatRunsOutAfterTheGamesEndDealsNothing)
{
    // Copies the unlock overrides and adds cheat_keys so g can end the game.
    ApplicationHarness::Entries properties = unlocked;
    properties.emplace("cheat_keys", "1");
    start(properties);
    auto* clock = static_cast<CoverClock*>(dealReady(3));
    harness.click(centre(*clock).x, centre(*clock).y);
    ASSERT_EQ(game->getRecords().getRunningClocks(), 1);
    const std::size_t items = game->poolHolders().size();
    harness.typeText("g");
    // Twenty seconds pass without a click, so the game-over page stays on the playing screen.
    harness.advance(20000, 50);
    ASSERT_TRUE(game->isShown()) << "still the game-over page";
    EXPECT_EQ(game->poolHolders().size(), items - 1) << "the clock went and no item came";
}

TEST_F(PlayingScreenTest, AColumnWithoutAFreeCoverWaitsForOneInsteadOfFailing)
{
    start(unlocked);
    // Empties the pool of covers, then deals a single item of kind 6, leaving a column without a
    // free cover.
    game->getItemPool().clearCovers();
    game->dealItem(false, 6, false, false, false);
    ScriptedPlayer player(harness, *game);
    player.setIdle(true);
    // Idle play until a record breaks, then one more second.
    ASSERT_TRUE(player.playUntil([this] { return game->getLevelState().stats.broken > 0; }, 2 * minute));
    harness.advance(1000, 50);
    const int waiting = nonShatteredRecords(*game);
    // Fewer than three unbroken records: the column with no matching cover sends none.
    EXPECT_LT(waiting, 3) << "no record for the column that has no cover";
    // A cover dealt with the third flag true; one more unbroken record must fall within 50 ms.
    game->dealItem(false, 0, true, false, false);
    harness.advance(50, 50);
    EXPECT_EQ(nonShatteredRecords(*game), waiting + 1) << "the new cover's record falls";
}

TEST_F(PlayingScreenTest, UniqueDealsEndEvenWhenEveryPictureIsTaken)
{
    start();
    // A genre has thirty pictures: the later deals can find no new one.
    for (int deal = 0; deal < 40; ++deal)
        ASSERT_NE(game->dealItem(false, 0, false, true, false), nullptr);
}

TEST_F(PlayingScreenTest, AClockTakenAwayWithItsLevelLeavesTheRecordsAtFullSpeed)
{
    start(unlocked);
    auto* clock = static_cast<CoverClock*>(dealReady(3));
    harness.click(centre(*clock).x, centre(*clock).y);
    ASSERT_EQ(game->getRecords().getRunningClocks(), 1);
    // resetForLevel(0) is called while the clock runs; ten seconds later none may be counted as
    // running.
    game->resetForLevel(0);
    harness.advance(10000, 50);
    EXPECT_EQ(game->getRecords().getRunningClocks(), 0);
}

// A level set up while the guide held the screen keeps its intro for
// later; leaving that level drops it, so the end of the hold starts nothing.
TEST_F(PlayingScreenTest, ALevelLeftWhileItsIntroWaitedForAHoldNeverShowsIt)
{
    start();
    // Holds the screen before setting up the level, so its intro has to wait.
    game->setHeld(true);
    game->resetForLevel(0);
    ASSERT_TRUE(harness.advanceUntil([this] { return game->getLevelState().running; }, 20000));
    // The level is left while still held, and only then is the hold released.
    game->leaveLevel();
    game->setHeld(false);
    // Ten seconds for an intro to start if one were still queued.
    harness.advance(10000, 50);
    EXPECT_FALSE(game->getLevelState().playing) << "no intro ran to its end";
    EXPECT_FALSE(game->canPause()) << "no intro began";
}

// A forced deal: the unlock stage to reach, the kind passed to dealItem, and the RecordHolder
// predicate the item must satisfy.
struct DealCase {
    std::string name;
    int stage;
    int kind;
    bool (RecordHolder::*expected)() const;
};
void PrintTo(const DealCase& deal, std::ostream* out) { *out << deal.name; }

class PlayingDealTest : public PlayingScreenTest, public ::testing::WithParamInterface<DealCase> {};

// On the first level no chance draw can give an item: only a forced kind
// whose stage is reached does.
TEST_P(PlayingDealTest, AForcedKindNeedsItsUnlockStage)
{
    start();
    // Reaches the stage by updating the shared unlock goals with the property named unlockGoal
    // followed by the stage number.
    UnlockGoals::instance().update(
        ResourceManager::instance().getPropertyInt("unlockGoal" + std::to_string(GetParam().stage)));
    RecordHolder* item = game->dealItem(false, GetParam().kind, false, false, false);
    // Calls the expected predicate on the item through its member-function pointer.
    EXPECT_TRUE((item->*GetParam().expected)());
}

// A Cover that is not a single.
bool isPlainCover(const RecordHolder& holder)
{
    return dynamic_cast<const Cover*>(&holder) && !holder.isSingle();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayingDealTest,
    ::testing::Values(DealCase{"TurntableUnlocked", 1, 6, &RecordHolder::isTurntable},
        DealCase{"TurntableLocked", 0, 6, &RecordHolder::isPoolItem},
        DealCase{"ClockUnlocked", 3, 3, &RecordHolder::isClock},
        DealCase{"PlatinumCleanerUnlocked", 6, 4, &RecordHolder::isPlatinum},
        DealCase{"CleanerUnlocked", 4, 5, &RecordHolder::isCleaner}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayingScreenTest, LockedKindsAndAFullPowerupCountGiveCovers)
{
    start(unlocked);
    // Fills the powerup count with maxPowerups turntables, each asserted.
    for (int i = 0; i < ResourceManager::instance().getPropertyInt("maxPowerups"); ++i)
        ASSERT_TRUE(game->dealItem(false, 6, false, false, false)->isTurntable());
    for (const int kind : {3, 4, 5, 6})
        EXPECT_TRUE(isPlainCover(*game->dealItem(false, kind, false, false, false))) << "kind " << kind;
    // Sets the shared unlock goals back to 0 for the tests that follow.
    UnlockGoals::instance().update(0);
}

struct SlotCase {
    std::string name;
    // Where the item's top-left corner stands.
    int x;
    int y;
    // Slot indices to fill first, numbered column * 5 + row, so 7 is column 1, row 2.
    std::vector<int> taken;
    // Index of the slot the item must take, in the same numbering.
    int expected;
};
void PrintTo(const SlotCase& slot, std::ostream* out) { *out << slot.name; }

class PlayingSlotTest : public PlayingScreenTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(PlayingSlotTest, AnItemTakesTheNearestFreeSlot)
{
    start();
    // Clears the covers so every slot starts free.
    game->getItemPool().clearCovers();
    RecordHolder* item = game->dealItem(false, 0, false, false, false);
    // Takes the new item out of the slot table so nearestFreeSlot places it afresh.
    game->getItemPool().removeFromSlots(item);
    std::vector<RecordHolder*> blockers;
    for (const int slot : GetParam().taken) {
        RecordHolder* blocker = game->dealItem(false, 0, false, false, false);
        game->getItemPool().removeFromSlots(blocker);
        // Each blocker is set on its slot's position and claims that slot through nearestFreeSlot.
        const platform::Point at = ItemPool::coverPoolSlotPosition(slot / 5, slot % 5, false);
        blocker->stopSliding();
        blocker->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
        game->getItemPool().nearestFreeSlot(blocker);
    }
    item->stopSliding();
    item->setPosition(static_cast<float>(GetParam().x), static_cast<float>(GetParam().y));
    // Returns the slot's position and also records the item in the slot table, as the last check
    // shows.
    const platform::Point at = game->getItemPool().nearestFreeSlot(item);
    const int expected = GetParam().expected;
    const platform::Point slot = ItemPool::coverPoolSlotPosition(expected / 5, expected % 5, false);
    EXPECT_EQ(at.x, slot.x);
    EXPECT_EQ(at.y, slot.y);
    EXPECT_EQ(game->getItemPool().getSlots()[static_cast<std::size_t>(expected)], item);
}

// With slot 0 taken, an item on it goes to 5, column 1 row 0; with slot 4 taken, one far below the
// last row ends in 9, column 1 row 4.
INSTANTIATE_TEST_SUITE_P(Scan, PlayingSlotTest,
    ::testing::Values(SlotCase{"OnTheFirstSlot", 660, 14, {}, 0},
        SlotCase{"OnTheLastSlot", 900, 502, {}, 14},
        SlotCase{"OnATakenSlotGoesToTheNearestFreeOne", 660, 14, {0}, 5},
        SlotCase{"EqualDistancesTakeTheFirstInScanOrder", 660, 75, {}, 0},
        SlotCase{"FromTheTopRightCorner", 1024, 0, {}, 10},
        SlotCase{"FarBelowTheLastRow", 780, 2000, {4}, 9}),
    [](const auto& info) { return info.param.name; });

struct DropCase {
    std::string name;
    // Where the cover is let go: "pool", "box" or "crate".
    std::string target;
    // Whether the drag is still going after the release.
    bool stillHeld;
    bool inBox;
};
void PrintTo(const DropCase& drop, std::ostream* out) { *out << drop.name; }

class PlayingDropTest : public PlayingScreenTest, public ::testing::WithParamInterface<DropCase> {};

// An empty cover is picked up and let go over the pool, a box, or a crate
// (which files only filled covers of its genre).
TEST_P(PlayingDropTest, WhereACoverIsLetGo)
{
    start();
    RecordHolder* cover = nullptr;
    // Keeps the last ready holder that is not in a box.
    for (RecordHolder* holder : game->poolHolders())
        if (holder->isReady() && !game->getColumns().isInBox(holder))
            cover = holder;
    ASSERT_NE(cover, nullptr);
    // Box 0 unless the case names the crate; the pool case ignores this target and drops at a
    // fixed point.
    const SpriteContainer* target = game->getColumns().getBoxes()[0];
    if (GetParam().target == "crate")
        target = game->crates().front();
    harness.moveMouse(centre(*cover).x, centre(*cover).y);
    harness.advance(10);
    harness.pressMouse();
    harness.advance(10);
    // Asserted so a failed pick-up is not read as a drop.
    ASSERT_TRUE(game->getDragAndDrop().isDragging());
    if (GetParam().target == "pool")
        harness.moveMouse(800, 300);
    else
        harness.moveMouse(centre(*target).x, centre(*target).y);
    harness.advance(10);
    harness.releaseMouse();
    harness.advance(10);
    EXPECT_EQ(game->getDragAndDrop().isDragging(), GetParam().stillHeld);
    EXPECT_EQ(game->getColumns().isInBox(cover), GetParam().inBox);
}

INSTANTIATE_TEST_SUITE_P(Targets, PlayingDropTest,
    ::testing::Values(DropCase{"BackOnThePool", "pool", false, false}, DropCase{"IntoABox", "box", false, true},
        DropCase{"AnEmptyCoverOnACrateStaysHeld", "crate", true, false}),
    [](const auto& info) { return info.param.name; });
