#include "engine/DebugLog.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/Record.h"
#include "game/pieces/RecordHolder.h"
#include "game/GameTesting.h"
#include "game/play/PlayingTesting.h"
#include "state/PlayerState.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

namespace {

const ApplicationHarness::Entries itemsUnlocked = {{"unlockGoal1", "0"}, {"unlockGoal2", "0"},
    {"unlockGoal3", "0"}, {"unlockGoal4", "0"}, {"unlockGoal5", "0"}, {"unlockGoal6", "0"}};

class TutorialPopupsTest : public PlayingScreenTest {
protected:
    bool lessonShowing() { return !spritesNamed(harness.engine(), "dragThisCover").empty(); }
    bool lessonPopupShowing() { return !spritesNamed(harness.engine(), "tutorialTurntable").empty(); }

    // A press on the item; true when it was picked up.
    bool press(const RecordHolder& item)
    {
        harness.moveMouse(centre(item).x, centre(item).y);
        harness.advance(10);
        harness.pressMouse();
        harness.advance(10);
        return game->getDragAndDrop().isDragging();
    }

    bool pickUp(const RecordHolder& item)
    {
        const bool picked = press(item);
        if (!picked) {
            harness.releaseMouse();
            harness.advance(10);
        }
        return picked;
    }

    // The held item is carried there and let go.
    void letGoOver(const SpriteContainer& target)
    {
        harness.moveMouse(centre(target).x, centre(target).y);
        harness.advance(10);
        harness.releaseMouse();
        harness.advance(10);
    }

    // The item held after a drop that did not land is placed by a click.
    void clickOver(const SpriteContainer& target)
    {
        harness.moveMouse(centre(target).x, centre(target).y);
        harness.advance(10);
        harness.click(centre(target).x, centre(target).y);
        harness.advance(10);
    }

    // The flags of the profile's inventory file, as the next start reads it.
    std::map<std::string, bool> savedFlags()
    {
        PlayerState saved((harness.workspace().root() / "offlineDemo").string() + "/", mainLog());
        saved.loadProfiles();
        saved.loadInventory();
        return saved.getInventory().flags;
    }
};

// The fourth cover's record comes down the right-hand chute first; until it
// is in the right-hand box nothing else can be taken or put anywhere else.
TEST_F(TutorialPopupsTest, ANewPlayersFirstLevelAcceptsOnlyTheFourthCoverInTheRightHandBox)
{
    start({}, false);
    ASSERT_TRUE(game->isHeld()) << "the level's tip holds the game";
    EXPECT_EQ(readUntilReleased(), pagesOf("tutorial_level1"));
    harness.advance(50, 50);
    ASSERT_TRUE(lessonShowing());
    EXPECT_TRUE(game->isHeld());
    EXPECT_EQ(guide().currentPage(), pagesOf("tutorial_dragACover").front());

    RecordHolder* fourth = *std::next(game->poolHolders().begin(), 3);
    const Record* first = nullptr;
    for (const Record* record : game->fallingRecords())
        if (static_cast<int>(record->getX()) == ResourceManager::instance().getPropertyInt("record_col2_x"))
            first = record;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(fourth->matches(*first)) << "the right-hand chute's record is the fourth cover's";

    ASSERT_TRUE(pressGuideOk());
    EXPECT_EQ(guide().currentPage(), pagesOf("tutorial_dragACover").back());
    harness.advance(5000, 50);
    saveShot("playing_firstDragLesson.png");
    const Scene scene = harness.scene();
    EXPECT_FALSE(scene.find("button_pindleOK")->visible) << "the lesson's last page is ended by doing it";

    EXPECT_FALSE(pickUp(*game->poolHolders().front())) << "another cover cannot be taken";
    ASSERT_TRUE(pickUp(*fourth));
    letGoOver(*game->getColumns().getBoxes()[0]);
    EXPECT_TRUE(game->getDragAndDrop().isDragging()) << "the left-hand box does not take it";
    EXPECT_FALSE(game->getColumns().isInBox(fourth));
    clickOver(*game->getColumns().getBoxes()[2]);
    EXPECT_FALSE(game->getDragAndDrop().isDragging());
    EXPECT_EQ(game->getColumns().getBoxes()[2]->getCover(), fourth);
    EXPECT_FALSE(lessonShowing());

    EXPECT_EQ(readUntilReleased(), pagesOf("tutorial_goodJob"));
    for (int waited = 0; waited < 60000 && !fourth->hasRecord(); waited += 50) {
        if (game->isHeld())
            readUntilReleased();
        harness.advance(50, 50);
    }
    ASSERT_TRUE(fourth->hasRecord()) << "the record fell into its sleeve";
    EXPECT_EQ(guide().currentPage(), pagesOf("tutorial_filledCover").front());
    harness.application().saveInventory();
    const std::map<std::string, bool> flags = savedFlags();
    for (const char* tip : {"level1", "tutorial_dragACover", "tutorial_goodJob", "filledCover"})
        EXPECT_TRUE(flags.count(tip) && flags.at(tip)) << tip << " is saved as shown";
}

// Without the guide the lesson still ends once the cover is in its box.
TEST_F(TutorialPopupsTest, WithoutTheGuideTheLessonComesOnce)
{
    start({{"cheat_ignorePindle", "1"}}, false);
    harness.advance(50, 50);
    ASSERT_TRUE(lessonShowing());
    ASSERT_TRUE(pickUp(**std::next(game->poolHolders().begin(), 3)));
    letGoOver(*game->getColumns().getBoxes()[2]);
    EXPECT_FALSE(lessonShowing());
    EXPECT_FALSE(game->isHeld());
    harness.advance(2000, 50);
    EXPECT_FALSE(lessonShowing());
    EXPECT_FALSE(game->isHeld());
}

// While the cleaner's lesson waits for a raised box, a drop on a box that
// is not raised does nothing: the box keeps its cover and the cleaner stays
// in the hand, to be used where the lesson wants it.
TEST_F(TutorialPopupsTest, TheCleanersLessonLeavesALowBoxAsItWas)
{
    start(itemsUnlocked);
    harness.application().getInventory()->flags.erase("cleaner");
    ScriptedPlayer watcher(harness, *game);
    watcher.setIdle(true);
    ASSERT_TRUE(watcher.playUntil([this] { return game->getColumns().isAboveCoverBox(2); }, minute));
    CoverBox& low = *game->getColumns().getBoxes()[0];
    game->getColumns().resetColumn(ResourceManager::instance().getPropertyInt("record_col0_x"), 0);
    ASSERT_FALSE(game->getColumns().isAboveCoverBox(0));
    RecordHolder* cover = nullptr;
    for (RecordHolder* holder : game->poolHolders())
        if (!holder->isTurntable() && !holder->isClock() && !holder->isCleaner() && holder->isReady())
            cover = holder;
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(pickUp(*cover));
    letGoOver(low);
    ASSERT_EQ(low.getCover(), cover);

    RecordHolder* cleaner = dealReady(5);
    ASSERT_EQ(spritesNamed(harness.engine(), "tutorialCleaner").size(), 1u);
    ASSERT_TRUE(pickUp(*cleaner));
    letGoOver(low);
    EXPECT_EQ(low.getCover(), cover) << "the low box keeps its cover";
    EXPECT_TRUE(game->getDragAndDrop().isDragging());
    EXPECT_EQ(game->getDragAndDrop().getActiveHolder(), cleaner) << "the cleaner stays in the hand";

    clickOver(*game->getColumns().getBoxes()[2]);
    EXPECT_TRUE(spritesNamed(harness.engine(), "tutorialCleaner").empty()) << "used where the lesson wants it";
    EXPECT_EQ(low.getCover(), cover);
}

// A turntable and a clock new to the player arrive together: one lesson at
// a time, the clock's after the turntable's, and then the level runs on.
TEST_F(TutorialPopupsTest, TwoNewItemsGiveTheirLessonsOneAfterTheOther)
{
    start(itemsUnlocked);
    for (const char* tip : {"turntable", "tutorial_turntableGoodJob", "clock"})
        harness.application().getInventory()->flags.erase(tip);
    RecordHolder* turntable = game->dealItem(false, 6, true, false, false);
    RecordHolder* clock = game->dealItem(false, 3, true, false, false);
    harness.advance(1000, 50);
    EXPECT_EQ(spritesNamed(harness.engine(), "tutorialTurntable").size(), 1u);
    EXPECT_TRUE(spritesNamed(harness.engine(), "tutorialClock").empty()) << "the clock's lesson waits";
    EXPECT_EQ(guide().currentPage(), pagesOf("tutorial_turntable").front());
    EXPECT_FALSE(pickUp(*clock));
    ASSERT_TRUE(pressGuideOk());
    ASSERT_TRUE(pickUp(*turntable));
    letGoOver(*game->getColumns().getBoxes()[2]);
    EXPECT_TRUE(spritesNamed(harness.engine(), "tutorialTurntable").empty());
    EXPECT_EQ(guide().currentPage(), pagesOf("tutorial_turntableGoodJob").front());
    ASSERT_TRUE(pressGuideOk());
    harness.advance(50, 50);

    EXPECT_EQ(spritesNamed(harness.engine(), "tutorialClock").size(), 1u) << "now the clock's lesson";
    EXPECT_TRUE(game->isHeld());
    EXPECT_EQ(guide().currentPage(), pagesOf("tutorial_clock").front());
    harness.click(centre(*clock).x, centre(*clock).y);
    EXPECT_TRUE(spritesNamed(harness.engine(), "tutorialClock").empty());
    readUntilReleased();
    EXPECT_FALSE(game->isHeld());

    std::map<const Record*, float> heights;
    for (const Record* record : game->fallingRecords())
        heights[record] = record->getY();
    harness.advance(1000, 50);
    int moved = 0;
    for (const Record* record : game->fallingRecords())
        moved += heights.count(record) && record->getY() > heights[record] ? 1 : 0;
    EXPECT_GT(moved, 0) << "the records fall again";
    const RecordHolder* cover = nullptr;
    for (const RecordHolder* holder : game->poolHolders())
        if (!holder->isTurntable() && !holder->isClock() && !holder->isCleaner() && holder->isReady()
            && !game->getColumns().isInBox(holder))
            cover = holder;
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(pickUp(*cover)) << "a cover can be taken again";
}

// A lesson waiting for its item goes with the level that dealt it: once
// that level is left and the guide sent off (as the next level's Play does
// before the pool is cleared), no lesson comes for the clock about to go,
// its tip is kept for a later clock, and the next level starts.
TEST_F(TutorialPopupsTest, ALessonWaitingForItsItemGoesWithItsLevel)
{
    start(itemsUnlocked);
    for (const char* tip : {"turntable", "clock"})
        harness.application().getInventory()->flags.erase(tip);
    game->dealItem(false, 6, true, false, false);
    game->dealItem(false, 3, true, false, false);
    harness.advance(1000, 50);
    ASSERT_EQ(spritesNamed(harness.engine(), "tutorialTurntable").size(), 1u);
    ASSERT_TRUE(spritesNamed(harness.engine(), "tutorialClock").empty()) << "the clock's lesson waits";

    game->leaveLevel();
    guide().clearQueue();
    guide().nextPage();
    harness.advance(1000, 50);
    EXPECT_TRUE(spritesNamed(harness.engine(), "tutorialClock").empty());
    EXPECT_FALSE(guide().hasPages()) << "not a word of the clock";
    EXPECT_FALSE(game->isHeld());
    EXPECT_FALSE(harness.application().getInventory()->flags["clock"]) << "kept for a later clock";
    game->resetForLevel(0);
    EXPECT_TRUE(untilPlaying()) << "the next level starts";
}

// The level's tip comes while a lesson waits for its item: the lesson's
// last page keeps no OK button, and the tip follows the lesson.
TEST_F(TutorialPopupsTest, ATipDuringALessonWaitsForIt)
{
    start(itemsUnlocked);
    for (const char* tip : {"turntable", "tutorial_turntableGoodJob", "level1"})
        harness.application().getInventory()->flags.erase(tip);
    game->resetForLevel(6);
    ASSERT_TRUE(harness.advanceUntil([this] { return lessonPopupShowing(); }, 20000)) << "the prize's turntables";
    ASSERT_TRUE(untilPlaying()) << "the level's intro ends with the lesson up";
    ASSERT_TRUE(pressGuideOk());
    harness.advance(3000, 50);
    EXPECT_EQ(guide().currentPage(), pagesOf("tutorial_turntable").back());
    EXPECT_FALSE(harness.scene().find("button_pindleOK")->visible) << "the lesson's last page is ended by doing it";

    RecordHolder* turntable = nullptr;
    for (RecordHolder* holder : game->poolHolders())
        if (holder->isTurntable())
            turntable = holder;
    ASSERT_NE(turntable, nullptr);
    ASSERT_TRUE(pickUp(*turntable));
    letGoOver(*game->getColumns().getBoxes()[2]);
    std::vector<std::string> expected = pagesOf("tutorial_turntableGoodJob");
    for (const std::string& page : pagesOf("tutorial_level1"))
        expected.push_back(page);
    EXPECT_EQ(readUntilReleased(), expected);
    EXPECT_FALSE(game->isHeld());
}

// An item dealt at a level's start keeps its lesson until the level's
// intro has ended: no lesson stands over the intro's banner, and when it
// comes its hint is beside its item.
TEST_F(TutorialPopupsTest, AnItemsLessonWaitsForTheLevelsIntro)
{
    start(itemsUnlocked);
    harness.application().getInventory()->flags.erase("turntable");
    game->resetForLevel(6);
    bool overTheBanner = false;
    bool bannerSeen = false;
    ASSERT_TRUE(harness.advanceUntil([&] {
        const Scene scene = harness.scene();
        const SceneEntry* banner = scene.find("levelIntroBg");
        const bool bannerUp = banner && banner->visible;
        bannerSeen = bannerSeen || bannerUp;
        overTheBanner = overTheBanner || (bannerUp && lessonPopupShowing());
        return game->getLevelState().playing && game->getLevelState().running;
    }, 20000));
    EXPECT_TRUE(bannerSeen);
    EXPECT_FALSE(overTheBanner);
    harness.advance(50, 50);
    ASSERT_TRUE(lessonPopupShowing()) << "the lesson comes as the intro ends";
    EXPECT_TRUE(game->isHeld());
    harness.advance(2500, 50);
    saveShot("guide_lessonAfterTheIntro.png");
    const Sprite& popup = *spritesNamed(harness.engine(), "tutorialTurntable").front();
    const float offset = ResourceManager::instance().getPropertyFloat("tutorialOffset_x");
    const auto beside = std::count_if(game->poolHolders().begin(), game->poolHolders().end(),
        [&](const RecordHolder* holder) {
            const Sprite& picture = *holder->getSprite();
            return holder->isTurntable() && picture.getX() + offset == popup.getX() + popup.getWidth()
                && std::abs(picture.getY() + static_cast<float>(picture.getHeight() - popup.getHeight()) / 2
                       - popup.getY()) < 1;
        });
    EXPECT_EQ(beside, 1) << "the hint points at a turntable";
}

// While a lesson's hint points at its item, the shuffle does not move the
// items.
TEST_F(TutorialPopupsTest, NoShuffleWhileALessonsHintPointsAtItsItem)
{
    start(itemsUnlocked);
    harness.application().getInventory()->flags.erase("turntable");
    dealReady(6);
    ASSERT_TRUE(lessonPopupShowing());
    std::map<const RecordHolder*, std::pair<float, float>> places;
    for (const RecordHolder* holder : game->poolHolders())
        places[holder] = {holder->getX(), holder->getY()};
    const Scene scene = harness.scene();
    const SceneEntry* shuffle = scene.find("button_shuffle");
    ASSERT_NE(shuffle, nullptr);
    harness.click(static_cast<int>(shuffle->x) + 20, static_cast<int>(shuffle->y) + 20);
    harness.advance(500, 50);
    for (const RecordHolder* holder : game->poolHolders())
        EXPECT_EQ(places[holder], std::make_pair(holder->getX(), holder->getY())) << "an item moved";
    EXPECT_TRUE(lessonPopupShowing());
}

// A new player who drags the lesson's cover into its box during the first
// level's intro has found out already: no hint points at its empty slot,
// and the level goes on after the welcome.
TEST_F(TutorialPopupsTest, ACoverPutInItsBoxBeforeItsLessonLeavesTheLessonOut)
{
    harness.useShippedData();
    harness.startAsNewPlayer("Ann");
    platform::Random::seed(7);
    harness.clickPlay();
    game = harness.application().getScreenDeck().find<ScreenStandard>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(harness.advanceUntil([this] {
        return game->poolHolders().size() >= 4 && (*std::next(game->poolHolders().begin(), 3))->isReady();
    }));
    ASSERT_FALSE(game->getLevelState().playing) << "still in the intro";
    RecordHolder* fourth = *std::next(game->poolHolders().begin(), 3);
    drag(*fourth, *game->getColumns().getBoxes()[2]);
    ASSERT_TRUE(game->getColumns().isInBox(fourth));
    ASSERT_TRUE(untilPlaying());
    readUntilReleased();
    harness.advance(1000, 50);
    EXPECT_FALSE(lessonShowing());
    EXPECT_FALSE(game->isHeld());
    EXPECT_TRUE(harness.application().getInventory()->flags["tutorial_dragACover"]) << "not to come later";
}

// A level left for the main menu comes back with its intro: the click tip,
// whose time ran while every box held a cover, waits for the intro's end as
// the item lessons do, instead of holding the level under its banner.
TEST_F(TutorialPopupsTest, TheClickTipWaitsForTheIntroOfALevelComeBackTo)
{
    start({{"timeForRecordClickTutorial", "3000"}});
    harness.application().getInventory()->flags["tutorial_clickOnRecord"] = false;
    const std::vector<CoverBox*>& boxes = game->getColumns().getBoxes();
    for (CoverBox* box : boxes) {
        const auto free = std::find_if(game->poolHolders().begin(), game->poolHolders().end(),
            [this](const RecordHolder* holder) { return holder->isReady() && !game->getColumns().isInBox(holder); });
        ASSERT_NE(free, game->poolHolders().end());
        drag(**free, *box);
    }
    ASSERT_TRUE(game->getColumns().allBoxesFilled());
    harness.advance(1500, 50);
    ASSERT_FALSE(guide().hasPages()) << "the tip's time has not come yet";
    leaveForTheMainMenu();
    harness.clickPlay();
    ASSERT_TRUE(harness.goOnFromInventory());
    const std::string tip = pagesOf("tutorial_clickOnRecord").front();
    bool overTheBanner = false;
    ASSERT_TRUE(harness.advanceUntil([&] {
        const Scene scene = harness.scene();
        const SceneEntry* banner = scene.find("levelIntroBg");
        overTheBanner = overTheBanner || (banner && banner->visible && guide().currentPage() == tip);
        return game->getLevelState().running && game->getLevelState().playing;
    }));
    EXPECT_FALSE(overTheBanner);
    EXPECT_TRUE(harness.advanceUntil([&] { return guide().currentPage() == tip; }, 5000))
        << "the tip comes once the level plays";
}

struct ItemTipCase {
    std::string name;
    int kind;
    std::string tip;
    std::string popup;
    // Columns pushed up by broken records before the item comes.
    bool raisedBox;
    bool popupExpected;
};
void PrintTo(const ItemTipCase& item, std::ostream* out) { *out << item.name; }

class ItemTipTest : public TutorialPopupsTest, public ::testing::WithParamInterface<ItemTipCase> {
protected:
    // The item's use that ends its lesson.
    void use(RecordHolder& item)
    {
        if (item.isClock()) {
            harness.click(centre(item).x, centre(item).y);
            return;
        }
        ASSERT_TRUE(pickUp(item));
        letGoOver(*game->getColumns().getBoxes()[2]);
    }
};

// The first item of its kind in a player's career stands beside its
// pop-up while the guide explains it; the next one comes without.
TEST_P(ItemTipTest, TheFirstItemOfAKindIsExplainedOnce)
{
    const ItemTipCase& item = GetParam();
    start(itemsUnlocked);
    harness.application().getInventory()->flags.erase(item.tip);
    if (item.raisedBox) {
        ScriptedPlayer watcher(harness, *game);
        watcher.setIdle(true);
        ASSERT_TRUE(watcher.playUntil([this] { return game->getColumns().isAboveCoverBox(2); }, minute));
    }
    RecordHolder* first = dealReady(item.kind);
    const std::vector<const Sprite*> popups = spritesNamed(harness.engine(), item.popup);
    if (!item.popupExpected) {
        EXPECT_TRUE(popups.empty());
        EXPECT_FALSE(game->isHeld());
        EXPECT_FALSE(harness.application().getInventory()->flags[item.tip]) << "kept for a later one";
        return;
    }
    ASSERT_EQ(popups.size(), 1u);
    const Sprite& popup = *popups.front();
    const Sprite& picture = *first->getSprite();
    EXPECT_FLOAT_EQ(popup.getX() + popup.getWidth(),
        picture.getX() + ResourceManager::instance().getPropertyFloat("tutorialOffset_x"));
    EXPECT_NEAR(popup.getY() + static_cast<float>(popup.getHeight()) / 2,
        picture.getY() + static_cast<float>(picture.getHeight()) / 2, 1.0f);
    EXPECT_TRUE(game->isHeld());
    EXPECT_EQ(guide().currentPage(), pagesOf("tutorial_" + item.tip).front());
    const RecordHolder* cover = nullptr;
    for (const RecordHolder* holder : game->poolHolders())
        if (!holder->isTurntable() && !holder->isClock() && !holder->isCleaner() && holder->isReady())
            cover = holder;
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(pickUp(*cover)) << "only the new item can be taken";

    use(*first);
    EXPECT_TRUE(spritesNamed(harness.engine(), item.popup).empty());
    readUntilReleased();
    EXPECT_FALSE(game->isHeld());
    harness.application().saveInventory();
    EXPECT_TRUE(savedFlags()[item.tip]) << "the tip's flag is in the profile's file";

    RecordHolder* second = dealReady(item.kind);
    EXPECT_TRUE(spritesNamed(harness.engine(), item.popup).empty());
    EXPECT_FALSE(game->isHeld());
    EXPECT_TRUE(second->isReady());
}

INSTANTIATE_TEST_SUITE_P(Items, ItemTipTest,
    ::testing::Values(ItemTipCase{"Turntable", 6, "turntable", "tutorialTurntable", false, true},
        ItemTipCase{"Clock", 3, "clock", "tutorialClock", false, true},
        ItemTipCase{"CleanerOnARaisedBox", 5, "cleaner", "tutorialCleaner", true, true},
        ItemTipCase{"CleanerWithNoBoxToUseItOn", 5, "cleaner", "tutorialCleaner", false, false}),
    [](const auto& info) { return info.param.name; });

}

