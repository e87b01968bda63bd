/*
 * Plays the shipped game to check special catches: gold and platinum records cleaning the broken
 * pile of the right-hand column, a returning player's rare cover, and the high-drop bonus.
 * SpecialCatchesTest adds lookups over the running ScreenStandard: the pool cover that matches a
 * record, the broken markers of a column, the floating messages of a name, and a column's
 * uncovered falling record. The tests drive play with a ScriptedPlayer, or by dragging a cover
 * into box 2 and clicking records. They then read the score, the column's shatter line, sprites
 * and the files saved in the workspace.
 */
#include "engine/ResourceManager.h"
#include "engine/Hoverable.h"
#include "engine/Sprite.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/Record.h"
#include "game/pieces/RecordHolder.h"
#include "game/collection/ScreenInventory.h"
#include "shell/ScreenDeck.h"
#include "game/GameTesting.h"
#include "game/play/PlayingTesting.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The x of the right-hand column; records and markers are matched to it by truncated x, and the
// tests pair it with box index 2.
int column2()
{
    return propertyInt("record_col2_x");
}

class SpecialCatchesTest : public PlayingScreenTest {
protected:
    // The pool cover whose picture the record shows.
    RecordHolder* coverFor(const Record& record)
    {
        // The first holder in pool order that is ready, is not a turntable, is not already in a
        // box and matches the record; null when none does.
        for (RecordHolder* holder : game->poolHolders())
            if (holder->isReady() && !holder->isTurntable() && !game->getColumns().isInBox(holder)
                && holder->matches(record))
                return holder;
        return nullptr;
    }

    int piecesIn(int columnX) const
    {
        // Broken markers of every column are kept together, so a column's pieces are those whose
        // truncated x equals its x.
        const auto& markers = game->getColumns().getBrokenMarkers();
        return static_cast<int>(std::count_if(markers.begin(), markers.end(),
            [columnX](const Sprite* marker) { return static_cast<int>(marker->getX()) == columnX; }));
    }

    int messagesNamed(const std::string& name) const
    {
        const auto& shown = game->getRecords().getFloatingMessages().shown();
        return static_cast<int>(std::count_if(shown.begin(), shown.end(),
            [&name](const Sprite* message) { return message->getName() == name; }));
    }

    // The falling record of the column that no cover holds.
    Record* recordOf(int columnX) const
    {
        // Skips records already held by a cover or shattered, so a record in flight is returned;
        // null when the column has none.
        for (Record* record : game->fallingRecords())
            if (static_cast<int>(record->getX()) == columnX && !record->getCover() && !record->isShattered())
                return record;
        return nullptr;
    }
};

struct SpecialCase {
    std::string name;
    ApplicationHarness::Entries properties;
    // Name of the floating message the catch must show exactly once.
    std::string message;
    // True when the catch clears the whole broken pile and resets the line; false when it takes
    // only the top piece.
    bool wholeColumn;
};
void PrintTo(const SpecialCase& special, std::ostream* out) { *out << special.name; }

class GoldAndPlatinumTest : public SpecialCatchesTest, public ::testing::WithParamInterface<SpecialCase> {};

// Every record is of the kind; two have broken in the right-hand chute
// before a cover goes into its box.
TEST_P(GoldAndPlatinumTest, ACatchCleansItsColumn)
{
    ApplicationHarness::Entries properties = GetParam().properties;
    properties["level_goldAndPlatinumRecords"] = "1";
    start(properties);
    const int step = propertyInt("shatterPenaltyDistance");
    const int startLine = propertyInt("recordShatter_y");
    ScriptedPlayer watcher(harness, *game);
    watcher.setIdle(true);
    // The line rises, toward smaller y, one step per broken record; with a start line of 500 and a
    // step of 40 this waits until it is at 420 or above.
    ASSERT_TRUE(watcher.playUntil(
        [&] { return game->getColumns().shatterLine(column2()) <= startLine - 2 * step; }, 2 * minute));
    // The pile and line before the catch, to compare with afterwards.
    const int pieces = piecesIn(column2());
    const int line = game->getColumns().shatterLine(column2());
    Record* next = nullptr;
    // Assigns next inside the predicate; it waits for a new uncovered record of the column that
    // has come on screen.
    ASSERT_TRUE(watcher.playUntil([&] { return (next = recordOf(column2())) && next->getY() > 0; }, minute));
    RecordHolder* cover = coverFor(*next);
    ASSERT_NE(cover, nullptr);
    drag(*cover, *game->getColumns().getBoxes()[2]);
    ASSERT_EQ(game->getColumns().getBoxes()[2]->getCover(), cover);

    // Ends once the cover has caught a record, or if it has left the box without one, so the null
    // check below fails instead of timing out.
    ASSERT_TRUE(watcher.playUntil([&] { return cover->hasRecord() || !game->getColumns().isInBox(cover); }, minute));
    const Record* caught = cover->getRecord();
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(messagesNamed(GetParam().message), 1);
    const float boxY = game->getColumns().getBoxes()[2]->getY();
    // Gold lowers the line one step: a line at 420 with a step of 40 goes back to 460. Platinum
    // puts it back at its start.
    if (GetParam().wholeColumn) {
        EXPECT_EQ(piecesIn(column2()), 0);
        EXPECT_EQ(game->getColumns().shatterLine(column2()), startLine);
    } else {
        EXPECT_EQ(piecesIn(column2()), pieces - 1);
        EXPECT_EQ(game->getColumns().shatterLine(column2()), line + step);
    }
    // After seven blink increments and 50 ms, the box has followed the line: down one step for
    // gold, back to coverBox_y for platinum.
    harness.advance(static_cast<std::uint32_t>(7 * propertyInt("brokenRecordBlinkIncrement") + 50), 10);
    const float expectedBox = GetParam().wholeColumn ? propertyInt("coverBox_y") : boxY + static_cast<float>(step);
    EXPECT_EQ(game->getColumns().getBoxes()[2]->getY(), expectedBox);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoldAndPlatinumTest,
    ::testing::Values(SpecialCase{"GoldTakesTheTopPiece",
                          {{"unlockGoal1", "0"}, {"unlockGoal2", "0"}, {"recordsForGold", "1"}}, "goldRecordMessage",
                          false},
        SpecialCase{"PlatinumTakesTheWholePile",
            {{"unlockGoal1", "0"}, {"unlockGoal2", "0"}, {"unlockGoal3", "0"}, {"unlockGoal4", "0"},
                {"unlockGoal5", "0"}, {"recordsForPlatinum", "1"}},
            "platinumRecordMessage", true}),
    [](const auto& info) { return info.param.name; });

// A returning player's first deal holds a rare cover; the player catches
// records until its record comes.
TEST_F(SpecialCatchesTest, ARareCatchIsSavedAtOnceAndStopsTheRecordsForItsLength)
{
    // Must be set before start(), which writes it into the playedBefore flag and then goes on from
    // the inventory screen.
    returningPlayer = true;
    start({{"rare_chance", "1"}});
    ASSERT_TRUE(std::any_of(game->poolHolders().begin(), game->poolHolders().end(),
        [](const RecordHolder* holder) { return holder->isSpecial(); }));

    ScriptedPlayer player(harness, *game);
    int before = 0;
    int score = 0;
    // before keeps the score of the previous pass, so score minus before is the gain of the pass
    // in which the celebration began.
    ASSERT_TRUE(player.playUntil([&] {
        before = score;
        score = game->getScore();
        return game->getRareCatch().getCelebratedCover() != nullptr;
    }, 3 * minute));
    const Cover* rare = game->getRareCatch().getCelebratedCover();
    const std::string album = rare->album();
    EXPECT_GE(game->getScore() - before, propertyInt("score_value_cover") + propertyInt("score_value_rare"));
    // The celebrated cover has left the pool.
    EXPECT_EQ(std::count(game->poolHolders().begin(), game->poolHolders().end(), rare), 0);
    const Inventory& inventory = *harness.application().getInventory();
    ASSERT_EQ(inventory.rareKeys.size(), 1u);
    EXPECT_NE(inventory.rareKeys.front().find(album), std::string::npos);
    EXPECT_NE(harness.workspace().readFile("offlineDemo/Ann_inventory.sav").find(album), std::string::npos)
        << "the album is in the profile's file before anything else happens";
    const std::vector<const Sprite*> overlays = spritesNamed(harness.engine(), "rare");
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays.front()->getZ(), propertyInt("z_overlay") + 13);
    EXPECT_FALSE(game->getLevelState().playing);

    const std::size_t items = game->poolHolders().size();
    // Heights of the records still falling, to show they stand still during the overlay.
    std::map<const Record*, float> heights;
    for (const Record* record : game->fallingRecords())
        if (!record->getCover() && !record->isShattered())
            heights[record] = record->getY();
    ASSERT_FALSE(heights.empty());
    // 1200 ms here and rare_length minus 1300 below stop 100 ms short of the overlay's end; a
    // length of 5000 stops at 4900 ms.
    harness.advance(1200, 50);
    saveShot("playing_rareCatch.png");
    const auto length = static_cast<std::uint32_t>(propertyInt("rare_length"));
    harness.advance(length - 1300, 50);
    for (const auto& [record, y] : heights)
        EXPECT_EQ(record->getY(), y) << "no record moves while the overlay is up";
    // 200 ms more lands 100 ms past the overlay's length.
    harness.advance(200, 50);
    EXPECT_TRUE(spritesNamed(harness.engine(), "rare").empty());
    EXPECT_TRUE(game->getLevelState().playing);
    const ScreenDeck& deck = harness.application().getScreenDeck();
    ASSERT_NE(deck.find<ScreenInventory>(), nullptr);
    EXPECT_EQ(deck.getCurrent(), deck.find<ScreenInventory>()) << "the inventory screen over the level";
    EXPECT_EQ(game->getRareCatch().getCelebratedCover(), nullptr) << "the celebration ends with the level out of sight";
    EXPECT_FALSE(harness.clickNextLevel()) << "the next-level button waits for the record's reveal";
    ASSERT_TRUE(harness.goOnFromInventory(10000));
    harness.advance(100, 50);
    EXPECT_EQ(deck.getCurrent(), game);
    EXPECT_NE(heights.begin()->first->getY(), heights.begin()->second) << "the records move again";
    // The pool grows by exactly one item across the inventory visit.
    EXPECT_EQ(game->poolHolders().size(), items + 1) << "back from the inventory screen with a new item";
    harness.advance(1000, 50);
    // One more second lets the shelf's "rareCover" sprites fade; none may still be visible.
    for (const Sprite* slot : spritesNamed(harness.engine(), "rareCover"))
        EXPECT_FALSE(slot->isVisible()) << "nothing of the shelf over the level once it has faded";
}

struct DropCase {
    std::string name;
    // Whether the record's matching cover is put into box 2 before the clicks.
    bool coverInBox;
    int clicks;
    // Score the clicks must add, and whether its message shows.
    int bonus;
    std::string message;
};
void PrintTo(const DropCase& drop, std::ostream* out) { *out << drop.name; }

class DropBonusTest : public SpecialCatchesTest, public ::testing::WithParamInterface<DropCase> {};

// Clicked high above its box, the right-hand chute's record drops; the
// click that starts the drop pays, the clicks on its way down do not.
TEST_P(DropBonusTest, OneFallingRecordPaysOneDropBonus)
{
    start();
    Record* record = recordOf(column2());
    ASSERT_NE(record, nullptr);
    if (GetParam().coverInBox) {
        RecordHolder* cover = coverFor(*record);
        ASSERT_NE(cover, nullptr);
        drag(*cover, *game->getColumns().getBoxes()[2]);
        ASSERT_EQ(game->getColumns().getBoxes()[2]->getCover(), cover);
    }
    // The drop must start from the clicks, from higher above the box than highDropBonus_y.
    ASSERT_FALSE(record->isDropping());
    ASSERT_GT(game->getColumns().getBoxes()[2]->getY() - record->getY(),
        static_cast<float>(propertyInt("highDropBonus_y")));
    const int score = game->getScore();
    // Each click hits the vinyl's centre as it moves, 10 ms apart; the first starts the drop.
    for (int click = 0; click < GetParam().clicks; ++click) {
        const Sprite* vinyl = record->getVinyl();
        harness.click(static_cast<int>(vinyl->getX() + vinyl->getWidth() / 2),
            static_cast<int>(vinyl->getY() + static_cast<float>(vinyl->getHeight()) / 2));
        harness.advance(10);
    }
    EXPECT_TRUE(record->isDropping());
    // Four clicks into a covered box add 1000 once. Two clicks over an empty box start the drop
    // but add nothing and show no message.
    EXPECT_EQ(game->getScore(), score + GetParam().bonus);
    EXPECT_EQ(messagesNamed(GetParam().message), GetParam().bonus > 0 ? 1 : 0);
    // No other floating message may appear alongside the bonus message.
    EXPECT_EQ(game->getRecords().getFloatingMessages().shown().size(), GetParam().bonus > 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Clicks, DropBonusTest,
    ::testing::Values(DropCase{"RepeatedClicksPayOnce", true, 4, 1000, "highDropBonusMessage"},
        DropCase{"AnEmptyBoxPaysNothing", false, 2, 0, "highDropBonusMessage"}),
    [](const auto& info) { return info.param.name; });

}
