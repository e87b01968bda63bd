#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/Crate.h"
#include "game/GameTesting.h"
#include "game/play/PlayingTesting.h"
#include "game/pieces/Record.h"
#include "game/pieces/RecordHolder.h"
#include "game/collection/ScreenInventory.h"
#include "game/play/ScreenMemory.h"
#include "support/CaseName.h"
#include "support/LayoutBoxes.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

// Where the guide stands while he speaks over the game, on the shipped data:
// his body, his bubble and his OK button keep off what his page talks about,
// his text lies in his bubble, and nothing runs off the screen. Each case
// keeps a screenshot for a person to look at.

namespace {

const ApplicationHarness::Entries itemsUnlocked = {{"unlockGoal1", "0"}, {"unlockGoal2", "0"},
    {"unlockGoal3", "0"}, {"unlockGoal4", "0"}, {"unlockGoal5", "0"}, {"unlockGoal6", "0"}};
const char* const bubblePicture = "data\\images\\bubble.png";

class GuideLayoutTest : public PlayingScreenTest {
protected:
    // He stands in his place with his page typed out.
    void letHimSettle() { harness.advance(2500, 50); }

    // His text lies in his bubble; he, his bubble (its tail too) and his
    // text are on the screen.
    void expectHisTextInHisBubble()
    {
        const Scene scene = harness.scene();
        const std::vector<LayoutBox> bubble = visibleBoxes(scene, bubblePicture);
        ASSERT_EQ(bubble.size(), 1u) << "he speaks";
        const std::vector<LayoutBox> text = visibleBoxes(scene, guide().currentPage());
        ASSERT_EQ(text.size(), 1u) << guide().currentPage();
        expectInside(text, bubble.front());
        expectInside(text, LayoutBox::screen());
        expectInside(bubble, LayoutBox::screen());
        expectInside(visibleBoxes(scene, "pindle"), {"the screen", -1024, 0, 1024, 768});
        expectInside(visibleBoxes(scene, "button_pindleOK"), LayoutBox::screen());
    }

    std::vector<LayoutBox> boxes()
    {
        std::vector<LayoutBox> found;
        for (std::size_t i = 0; i < game->getColumns().getBoxes().size(); ++i)
            found.push_back(LayoutBox::of(*game->getColumns().getBoxes()[i]->getSprite(), "box " + std::to_string(i)));
        return found;
    }

    // Every place of the crates' shelf, filled or not yet.
    std::vector<LayoutBox> cratePlaces()
    {
        const ResourceManager& properties = ResourceManager::instance();
        const Sprite& crate = *game->crates().front()->getSprite();
        const int rows = properties.getPropertyInt("crate_rows");
        std::vector<LayoutBox> places;
        for (int place = 0; place < 8; ++place) {
            const float x = properties.getPropertyFloat("crate_x")
                + static_cast<float>(place / rows) * properties.getPropertyFloat("crate_spacing_x");
            const float y = properties.getPropertyFloat("crate_y")
                + static_cast<float>(place % rows) * properties.getPropertyFloat("crate_spacing_y");
            places.push_back({"crate place " + std::to_string(place), x, y, x + crate.getWidth(),
                y + static_cast<float>(crate.getHeight())});
        }
        return places;
    }

    std::vector<LayoutBox> pool()
    {
        std::vector<LayoutBox> found;
        for (const RecordHolder* holder : game->poolHolders())
            if (holder->isVisible())
                found.push_back(LayoutBox::of(*holder->getSprite(), "pool item"));
        return found;
    }

    // The slot (column x 5 + row) is given up by its cover, which goes out
    // of sight: the next item dealt lands there.
    void freeSlot(int slot)
    {
        RecordHolder* holder = game->getItemPool().getSlots()[static_cast<std::size_t>(slot)];
        ASSERT_NE(holder, nullptr);
        game->getItemPool().removeFromSlots(holder);
        holder->hide();
    }

    void shoot(const std::string& name) { saveShot(name); }
};

// The first level's welcome talks about the chutes, the pile of covers and
// the boxes; the first lesson about the fourth cover, the record coming down
// the right-hand chute and that chute's box, with its hint between them.
TEST_F(GuideLayoutTest, TheFirstLevelsPagesAndLesson)
{
    start({}, false);
    ASSERT_TRUE(game->isHeld());
    letHimSettle();
    shoot("guide_firstLevelWelcome.png");
    for (int page = 0; page < 4 && guide().hasPages() && !spritesNamed(harness.engine(), "dragThisCover").size();
         ++page) {
        expectHisTextInHisBubble();
        std::vector<LayoutBox> pointedAt = boxes();
        const std::vector<LayoutBox> covers = pool();
        pointedAt.insert(pointedAt.end(), covers.begin(), covers.end());
        expectApart(guideParts(harness.scene()), pointedAt);
        ASSERT_TRUE(pressGuideOk());
        harness.advance(100, 50);
    }
    harness.advance(200, 50);
    ASSERT_EQ(spritesNamed(harness.engine(), "dragThisCover").size(), 1u) << "the first lesson";
    ASSERT_TRUE(pressGuideOk());
    letHimSettle();
    shoot("guide_firstDragLesson.png");

    const Scene scene = harness.scene();
    const RecordHolder& fourth = **std::next(game->poolHolders().begin(), 3);
    std::vector<LayoutBox> pointedAt = {LayoutBox::of(*fourth.getSprite(), "the fourth cover"),
        LayoutBox::of(*game->getColumns().getBoxes()[2]->getSprite(), "the right-hand box")};
    const std::vector<LayoutBox> hint = visibleBoxes(scene, "dragThisCover");
    pointedAt.insert(pointedAt.end(), hint.begin(), hint.end());
    for (const Record* record : game->fallingRecords())
        if (static_cast<int>(record->getX()) == ResourceManager::instance().getPropertyInt("record_col2_x"))
            pointedAt.push_back(LayoutBox::of(*record->getVinyl(), "the right-hand chute's record"));
    ASSERT_EQ(pointedAt.size(), 4u);
    expectApart(guideParts(scene), pointedAt);
    expectInside(hint, LayoutBox::screen());
    expectHisTextInHisBubble();
}

struct LessonCase {
    std::string name;
    int kind;
    std::string tip;
    std::string popup;
    // Column x 5 + row of the pool slot the item lands in.
    int slot;
    // Pile steps under the right-hand box before the item comes (a cleaner's
    // lesson wants a raised box).
    int raisedSteps;
};
void PrintTo(const LessonCase& lesson, std::ostream* out) { *out << lesson.name; }

class GuideLessonLayoutTest : public GuideLayoutTest, public ::testing::WithParamInterface<LessonCase> {};

// An item's lesson talks about the item, its hint and the boxes; he keeps
// off the item, its hint and the crates (however many the level has), and
// stands behind the boxes, his face in sight.
TEST_P(GuideLessonLayoutTest, HeKeepsOffTheItemItsHintAndTheCratesBehindTheBoxes)
{
    const LessonCase& lesson = GetParam();
    start(itemsUnlocked);
    harness.application().getInventory()->flags.erase(lesson.tip);
    if (lesson.raisedSteps > 0) {
        ScriptedPlayer watcher(harness, *game);
        watcher.setIdle(true);
        const int step = ResourceManager::instance().getPropertyInt("shatterPenaltyDistance");
        const int highest = ResourceManager::instance().getPropertyInt("coverBox_y") - lesson.raisedSteps * step;
        const CoverBox& rightBox = *game->getColumns().getBoxes()[2];
        ASSERT_TRUE(watcher.playUntil([&] { return rightBox.getY() <= static_cast<float>(highest); },
            3 * minute));
    }
    freeSlot(lesson.slot);
    RecordHolder* item = dealReady(lesson.kind);
    ASSERT_EQ(game->getItemPool().getSlots()[static_cast<std::size_t>(lesson.slot)], item);
    letHimSettle();
    shoot("guide_lesson" + lesson.name + ".png");

    const Scene scene = harness.scene();
    const std::vector<LayoutBox> hint = visibleBoxes(scene, lesson.popup);
    ASSERT_EQ(hint.size(), 1u) << "the lesson is up";
    std::vector<LayoutBox> pointedAt = cratePlaces();
    pointedAt.push_back(LayoutBox::of(*item->getSprite(), "the item"));
    expectApart(guideParts(scene), pointedAt);
    expectApart(guideParts(scene), hint);
    for (const char* part : {bubblePicture, "button_pindleOK", "pindle_eyes"})
        expectApart(visibleBoxes(scene, part), boxes());
    const SceneEntry& body = *scene.find("pindle");
    for (const CoverBox* box : game->getColumns().getBoxes()) {
        if (LayoutBox::of(*box->getSprite(), "a box").overlaps(LayoutBox::of(body))) {
            EXPECT_GT(box->getSprite()->getZ(), body.z) << "a box pushed up stands in front of him";
        }
    }
    EXPECT_GT(scene.find(lesson.popup)->z, scene.find("button_pindleOK")->z) << "the hint in front of him";
    expectInside(hint, LayoutBox::screen());
    expectHisTextInHisBubble();
}

INSTANTIATE_TEST_SUITE_P(Lessons, GuideLessonLayoutTest,
    ::testing::Values(LessonCase{"TurntableLowInTheFirstColumn", 6, "turntable", "tutorialTurntable", 4, 0},
        LessonCase{"TurntableAtTheTopOfTheLastColumn", 6, "turntable", "tutorialTurntable", 10, 0},
        LessonCase{"ClockInTheMiddleOfTheFirstColumn", 3, "clock", "tutorialClock", 2, 0},
        LessonCase{"CleanerLowInTheMiddleColumnOverARaisedBox", 5, "cleaner", "tutorialCleaner", 9, 2}),
    CaseName());

// At the level's end his pages about the first records keep off the score
// card, and the unlock banner lies on the card.
TEST_F(GuideLayoutTest, AtTheLevelsEndHeKeepsOffTheScoreCard)
{
    start();
    harness.application().getInventory()->flags.erase("pindle_unlocked_turntable");
    ScriptedPlayer player(harness, *game);
    ASSERT_TRUE(player.playUntil([this] { return scoreCardOpen(); }, 5 * minute));
    harness.advance(1500, 50);
    ASSERT_TRUE(guide().hasPages()) << "he tells of the first records";
    shoot("guide_levelEnd.png");
    const Scene atCard = harness.scene();
    const std::vector<LayoutBox> card = visibleBoxes(atCard, "stats_bg");
    ASSERT_EQ(card.size(), 1u);
    expectApart(guideParts(atCard), card);
    expectHisTextInHisBubble();

    ASSERT_TRUE(harness.advanceUntil([this] { return !visibleBoxes(harness.scene(), "UNLOCKED").empty(); }, 20000));
    harness.advance(400, 50);
    shoot("guide_levelEndUnlockBanner.png");
    const Scene atBanner = harness.scene();
    expectInside(visibleBoxes(atBanner, "TURNTABLES"), card.front());
    expectInside(visibleBoxes(atBanner, "UNLOCKED"), card.front());
    expectApart(guideParts(atBanner), card);

    ASSERT_TRUE(harness.advanceUntil(
        [this] { return harness.application().getScreenDeck().getCurrent() != game; }, 30000));
    harness.advance(1000, 50);
    const Scene atInventory = harness.scene();
    for (const char* text : {"TURNTABLES", "UNLOCKED", "Records Collected"})
        EXPECT_TRUE(visibleBoxes(atInventory, text).empty()) << "the score card's " << text << " went with it";
}

// After a level the inventory screen shows the record to look for in the
// card's place, and the score card has gone from it.
TEST_F(GuideLayoutTest, TheInventoryAfterALevelShowsTheRecordToFindAloneInTheCardsPlace)
{
    returningPlayer = true;
    start({{"cheat_keys", "1"}});
    harness.typeText("L");
    ASSERT_TRUE(harness.advanceUntil(
        [this] { return harness.application().getScreenDeck().getCurrent() != game; }, 20000));
    harness.advance(2500, 50);
    shoot("guide_inventoryAfterALevel.png");

    const Scene scene = harness.scene();
    for (const char* caption : {"Records Collected", "Special Records", "Records Broken"})
        EXPECT_TRUE(visibleBoxes(scene, caption).empty()) << "the score card's " << caption;
    const std::vector<LayoutBox> card = visibleBoxes(scene, "stats_bg");
    ASSERT_EQ(card.size(), 1u) << "one card";
    const std::vector<LayoutBox> frame = visibleBoxes(scene, "findThisRecord");
    ASSERT_EQ(frame.size(), 1u);
    expectInside(frame, card.front());
    const ScreenInventory* inventory = harness.application().getScreenDeck().find<ScreenInventory>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(inventory->getRecordToFind(), nullptr);
    const std::vector<LayoutBox> cover = {LayoutBox::of(*inventory->getRecordToFind()->getSprite(), "the record")};
    expectInside(cover, frame.front());
    expectApart(guideParts(scene), frame);
}

// The memory round does not wait for him: he keeps off the grid and the
// timer record's track, so no click goes through him to a hidden cover.
class GuideInTheMemoryRoundTest : public GuideLayoutTest {
protected:
    void enterRound()
    {
        start({{"cheat_keys", "1"}, {"bonusLevel_1", "2"}});
        harness.application().getInventory()->flags.erase("bonusRound");
        harness.typeText("L");
        ASSERT_TRUE(harness.goOnFromInventory());
        ASSERT_TRUE(harness.advanceUntil([this] { return round() != nullptr; }));
    }

    ScreenMemory* round() { return harness.application().getScreenDeck().find<ScreenMemory>(); }
};

TEST_F(GuideInTheMemoryRoundTest, HeKeepsOffTheGridAndTheTrack)
{
    enterRound();
    letHimSettle();
    shoot("guide_memoryRound.png");
    const Scene scene = harness.scene();
    std::vector<LayoutBox> pointedAt;
    for (const RecordHolder* cover : round()->poolHolders())
        pointedAt.push_back(LayoutBox::of(*cover->getSprite(), "grid cover"));
    ASSERT_EQ(pointedAt.size(), 16u);
    const auto& properties = ResourceManager::instance();
    const float trackX = properties.getPropertyFloat("memory_timerRecord_x");
    pointedAt.push_back({"the timer record's track", trackX, 0, trackX + round()->getTimerRecord()->getVinyl()->getWidth(),
        768});
    expectApart(guideParts(scene), pointedAt);
    expectHisTextInHisBubble();
}

}
