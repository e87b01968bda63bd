#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/ResourceManager.h"
#include "game/guide/Pindle.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/Record.h"
#include "game/pieces/RecordHolder.h"
#include "game/play/ScoreCard.h"
#include "game/collection/ScreenInventory.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenInGameMenu.h"
#include "menus/ScreenSplash.h"
#include "shell/ScreenDeck.h"
#include "state/UnlockGoals.h"
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Entries = ApplicationHarness::Entries;

constexpr std::uint32_t minute = 60000;

// The level of singles, the bonus level that no shipped level leads to,
// started where a bonus round starts: after a level of the game, from the
// inventory screen's way to the next level. The shipped game with the
// developer keys, played by a new player.
class SinglesLevelTest : public ::testing::Test {
protected:
    void start(Entries properties = {})
    {
        properties.emplace("cheat_keys", "1");
        harness.useShippedData(properties);
        harness.playAsNewPlayer("Ann");
        ASSERT_TRUE(harness.untilPlaying());
        game = deck().find<ScreenStandard>();
    }

    // The first level ends (the developer key L) with points on the score;
    // as the next-level button would on a bonus level, the inventory screen
    // fades and the level of singles takes the next level's place.
    void enterSinglesLevel()
    {
        game->getRecords().addPoints(1200);
        harness.typeText("L");
        ASSERT_TRUE(harness.advanceUntil([this] { return current() == deck().find<ScreenInventory>(); }));
        harness.advance(1000, 50);
        levelBefore = game->getLevel();
        scoreBefore = game->getScore();
        harness.engine().addTimer(0, false, [this] {
            deck().find<ScreenInventory>()->fadeOut();
            app().getGameFlow().startMiniGame(2);
        });
        harness.advance(50, 50);
        ASSERT_NE(singles(), nullptr);
        ASSERT_TRUE(harness.advanceUntil([this] {
            const LevelState& level = singles()->getLevelState();
            return level.playing && level.running;
        }))
            << "its intro ends";
    }

    Application& app() { return harness.application(); }
    ScreenDeck& deck() { return app().getScreenDeck(); }
    Screen* current() { return deck().getCurrent(); }
    ScreenStandard* singles() { return deck().findSecond<ScreenStandard>(); }

    // The player plays the level of singles until the condition holds, or
    // the level is gone; the level's score as last seen is kept.
    bool playSingles(bool idle, const std::function<bool()>& done, std::uint32_t limitMs)
    {
        ScriptedPlayer player(harness, *singles());
        player.setIdle(idle);
        return player.playUntil(
            [&] {
                if (!singles())
                    return true;
                singlesScore = singles()->getScore();
                return done();
            },
            limitMs);
    }

    // Half-size boxes, covers and records: the level of singles' own.
    int halfSizeSprites()
    {
        int found = 0;
        for (const auto& drawable : harness.engine().getSprites()) {
            const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
            if (sprite && sprite->getScaleX() == 0.5f)
                ++found;
        }
        return found;
    }

    int backgrounds()
    {
        int found = 0;
        for (const auto& drawable : harness.engine().getSprites()) {
            const auto* sprite = dynamic_cast<const Sprite*>(drawable.get());
            if (sprite && sprite->getName() == "background")
                ++found;
        }
        return found;
    }

    // Nothing of the level of singles is left, nor does any of its timers
    // fire (the sanitizer build would stop on one) for ten seconds.
    void expectSinglesLevelGone()
    {
        EXPECT_EQ(singles(), nullptr);
        EXPECT_EQ(halfSizeSprites(), 0) << "none of its boxes, covers or records is left";
        EXPECT_EQ(backgrounds(), 1) << "the game's background alone";
        harness.advance(10000, 50);
    }

    // The game's next level runs on the game's playing screen, from that
    // score, and the player catches records there.
    void expectGameLevelRuns(int level, int score)
    {
        ASSERT_TRUE(harness.untilPlaying()) << "the game's next level";
        EXPECT_EQ(current(), game);
        EXPECT_EQ(game->getLevel(), level);
        EXPECT_EQ(game->getScore(), score);
        EXPECT_FALSE(game->isGameOver());
        EXPECT_EQ(halfSizeSprites(), 0);
        const int caught = game->getRecords().getRecordsCaught();
        ScriptedPlayer player(harness, *game);
        EXPECT_TRUE(player.playUntil([&] { return game->getRecords().getRecordsCaught() > caught; }, minute));
    }

    // A click just inside the topmost visible sprite of that name.
    void clickOn(const std::string& name)
    {
        const Scene scene = harness.scene();
        const SceneEntry* found = nullptr;
        for (const SceneEntry& entry : scene.entries())
            if (entry.name == name && entry.visible && (!found || entry.z > found->z))
                found = &entry;
        ASSERT_NE(found, nullptr) << "no visible " << name;
        harness.click(static_cast<int>(found->x) + 10, static_cast<int>(found->y) + 10);
        harness.advance(50, 50);
    }

    void clickPlayAgain()
    {
        harness.click(static_cast<int>(propertyFloat("button_playAgain_x")) + 10,
            static_cast<int>(propertyFloat("button_playAgain_y")) + 10);
    }

    // Time runs on in frames; each page the guide says is noted and read
    // (his OK pressed).
    std::vector<std::string> readPages(std::uint32_t milliseconds)
    {
        std::vector<std::string> pages;
        for (std::uint32_t waited = 0; waited < milliseconds; waited += 50) {
            harness.advance(50, 50);
            const std::string page = static_cast<Pindle*>(app().getPindle())->currentPage();
            if (!page.empty() && (pages.empty() || pages.back() != page))
                pages.push_back(page);
            const Scene scene = harness.scene();
            if (const SceneEntry* ok = scene.find("button_pindleOK"); ok && ok->visible)
                harness.click(static_cast<int>(ok->x) + 10, static_cast<int>(ok->y) + 10);
        }
        return pages;
    }

    std::string gameLog() { return harness.workspace().readFile("offlineDemo/gamelogs/gamelog_Ann.txt"); }

    ApplicationHarness harness;
    ScreenStandard* game = nullptr;
    int levelBefore = 0;
    int scoreBefore = 0;
    int singlesScore = 0;
};

TEST_F(SinglesLevelTest, StartsWithTheGamesScoreSixSingleBoxesAndSixtySingles)
{
    start();
    const int before = halfSizeSprites();
    enterSinglesLevel();
    ScreenStandard& level = *singles();
    EXPECT_EQ(current(), &level);
    EXPECT_NE(&level, game);
    EXPECT_FALSE(game->isShown());
    EXPECT_EQ(level.getScore(), scoreBefore);
    EXPECT_EQ(scoreBefore, 1200);
    ASSERT_EQ(level.getColumns().getBoxes().size(), 6u);
    for (const CoverBox* box : level.getColumns().getBoxes())
        EXPECT_TRUE(box->takesSingles());
    EXPECT_EQ(level.poolHolders().size(), 60u);
    for (const RecordHolder* holder : level.poolHolders())
        EXPECT_TRUE(holder->isSingle());
    EXPECT_EQ(level.fallingRecords().size(), 6u);
    for (const Record* record : level.fallingRecords())
        EXPECT_TRUE(record->isSingle());
    EXPECT_EQ(before, 0);
    EXPECT_GT(halfSizeSprites(), 0);
}

// Both halves of a single column pile up from the same line as a column of
// the game: a single that shatters there is replaced, it does not end the
// game at the top of the screen.
TEST_F(SinglesLevelTest, ShattersPileUpInBothHalvesOfEachColumn)
{
    start();
    enterSinglesLevel();
    ScreenStandard& level = *singles();
    const int line = propertyInt("recordShatter_y");
    const int step = propertyInt("shatterPenaltyDistance");
    const int half = (propertyInt("record_col2_x") - propertyInt("record_col1_x")) / 2;
    // The first line each half of a column had below its start.
    std::map<int, int> firstLines;
    for (const char* column : {"record_col0_x", "record_col1_x", "record_col2_x"})
        for (const int x : {propertyInt(column), propertyInt(column) + half})
            firstLines[x] = line;
    ASSERT_TRUE(playSingles(true,
        [&] {
            bool all = true;
            for (auto& [x, first] : firstLines) {
                if (first == line)
                    first = level.getColumns().shatterLine(x);
                all = all && first != line;
            }
            return all || level.isGameOver();
        },
        3 * minute));
    EXPECT_FALSE(level.isGameOver());
    for (const auto& [x, first] : firstLines)
        EXPECT_EQ(first, line - step) << "the column half at " << x;
}

// A single that replaces another falls at the speed the level has reached,
// as a record that replaces a record in the game does.
TEST_F(SinglesLevelTest, AReplacementSingleTakesTheLevelsSpeed)
{
    start({{"rogue_chance", "0"}});
    // Thirty catches more on the developer key S in the game's first level.
    for (int i = 0; i < 3; ++i)
        harness.typeText("S");
    harness.turn();
    const Record* replacement = game->getRecords().replaceRecord(game->fallingRecords().front());
    ASSERT_NE(replacement, nullptr);
    const float recordSpeed = replacement->getSpeed();
    const int caught = game->getRecords().getRecordsCaught();
    ASSERT_EQ(game->getLevelState().stats.broken, 0);

    enterSinglesLevel();
    ScreenStandard& level = *singles();
    for (int i = 0; i < 3; ++i)
        harness.typeText("S");
    harness.turn();
    ASSERT_EQ(level.getRecords().getRecordsCaught(), caught);
    ASSERT_EQ(level.getLevelState().stats.broken, 0);
    const Record* single = level.getRecords().replaceRecord(level.fallingRecords().front());
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->isSingle());
    EXPECT_FLOAT_EQ(single->getSpeed(), recordSpeed);
    EXPECT_GT(single->getSpeed(), propertyFloat("recordStartSpeed"));
}

// A rare single caught in the level of singles: the inventory screen shows
// over it and leads back into it, with a single in the rare one's place,
// and the level goes on once the rare sign has had its time. The level
// lasts until the record of its one rare single has come.
TEST_F(SinglesLevelTest, ARareCatchLeadsBackIntoTheLevelWithASingleDealt)
{
    start({{"rare_chance", "1"}, {"crate_capacity", "100"}});
    enterSinglesLevel();
    ScreenStandard& level = *singles();
    const std::size_t items = level.poolHolders().size();
    ASSERT_TRUE(
        playSingles(false, [&] { return level.getRareCatch().getCelebratedCover() != nullptr; }, 20 * minute));
    ASSERT_NE(singles(), nullptr) << "caught in the level";
    ASSERT_TRUE(harness.advanceUntil([this] { return current() == deck().find<ScreenInventory>(); }));
    harness.advance(1000, 50);
    EXPECT_FALSE(level.isShown());
    EXPECT_FALSE(game->isShown());
    clickOn("button_checkYourInventory");
    harness.advance(1000, 50);
    clickOn("button_back");
    harness.advance(1000, 50);
    ASSERT_NE(game->getLevelEnd().getScoreCard(), nullptr);
    EXPECT_FALSE(game->getLevelEnd().getScoreCard()->isVisible()) << "the first level's card stays hidden";

    ASSERT_TRUE(harness.goOnFromInventory());
    EXPECT_EQ(current(), &level);
    EXPECT_TRUE(level.isShown());
    EXPECT_FALSE(game->isShown());
    EXPECT_EQ(level.poolHolders().size(), items);
    for (const RecordHolder* holder : level.poolHolders())
        EXPECT_TRUE(holder->isSingle());
    EXPECT_TRUE(harness.advanceUntil([&] { return level.getLevelState().playing && level.isReadyForTip(); }))
        << "the records move again";
}

// Played to its end, the level hands its score back to the game and goes;
// the game's next level follows.
TEST_F(SinglesLevelTest, PlayedToItsEndTheGamesNextLevelFollowsWithItsScore)
{
    start();
    enterSinglesLevel();
    ASSERT_TRUE(playSingles(false, [] { return false; }, 10 * minute)) << "the level of singles ends";
    EXPECT_GT(singlesScore, scoreBefore) << "the singles caught scored";
    EXPECT_EQ(current(), game);
    EXPECT_EQ(game->getScore(), singlesScore);
    EXPECT_EQ(game->getLevelEnd().getScoreCard(), nullptr) << "the first level's card went";
    expectSinglesLevelGone();
    expectGameLevelRuns(levelBefore, singlesScore);
}

// Lost when a pile reaches the top: the game ends there, the table takes
// the level's score, and Play again starts a new game.
TEST_F(SinglesLevelTest, LostTheGameEndsWithTheLevelsScore)
{
    start();
    enterSinglesLevel();
    ASSERT_TRUE(playSingles(false, [this] { return singles()->getScore() > scoreBefore; }, 5 * minute));
    ASSERT_TRUE(playSingles(true, [this] { return singles()->isGameOver(); }, 20 * minute));
    const int lostWith = singlesScore;
    EXPECT_GT(lostWith, scoreBefore);

    harness.click(300, 300);
    const auto* table = deck().find<ScreenHighScores>();
    ASSERT_NE(table, nullptr) << "a click after the game's end leads to the high scores";
    EXPECT_EQ(current(), table);
    const std::vector<std::string> texts = harness.scene().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), ScreenHighScores::formatThousands(lostWith)), texts.end())
        << "the table shows the level's score";
    EXPECT_EQ(game->getScore(), 0) << "handed over to the table";
    EXPECT_TRUE(game->isGameOver());
    expectSinglesLevelGone();

    clickPlayAgain();
    ASSERT_TRUE(harness.goOnFromInventory()) << "a returning player goes on from the inventory screen";
    expectGameLevelRuns(1, 0);
}

// The in-game menu pauses the level of singles and resumes it; its main
// menu ends it with its score back in the game, which the next Play goes on
// with.
TEST_F(SinglesLevelTest, TheInGameMenuPausesItAndItsMainMenuEndsIt)
{
    start();
    enterSinglesLevel();
    ScreenStandard& level = *singles();
    level.getRecords().addPoints(300);
    harness.pressKey("Escape");
    harness.advance(50, 50);
    EXPECT_TRUE(level.isPaused());
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(current(), deck().find<ScreenInGameMenu>());
    harness.pressKey("Escape");
    harness.advance(50, 50);
    EXPECT_FALSE(level.isPaused());
    EXPECT_EQ(current(), &level) << "resumed where it was";
    EXPECT_TRUE(level.isShown());
    EXPECT_FALSE(game->isShown());

    harness.pressKey("Escape");
    harness.advance(50, 50);
    clickOn("button_mainMenu");
    clickOn("button_ok_short");
    EXPECT_EQ(current(), deck().find<ScreenSplash>());
    EXPECT_EQ(game->getScore(), scoreBefore + 300);
    expectSinglesLevelGone();

    harness.clickPlay();
    ASSERT_TRUE(harness.goOnFromInventory());
    expectGameLevelRuns(levelBefore, scoreBefore + 300);
}

// The level of singles deals one rare single at most, as a level of the
// game deals one rare cover at most: at its start and as it deals new ones.
TEST_F(SinglesLevelTest, DealsOneRareSingleAtMost)
{
    start({{"rare_chance", "1"}});
    enterSinglesLevel();
    ScreenStandard& level = *singles();
    const auto rareSingles = [&level] {
        return std::count_if(level.poolHolders().begin(), level.poolHolders().end(),
            [](const RecordHolder* holder) { return holder->isSpecial(); });
    };
    EXPECT_EQ(rareSingles(), 1);
    const int caught = level.getRecords().getRecordsCaught();
    ASSERT_TRUE(playSingles(false, [&] { return level.getRecords().getRecordsCaught() >= caught + 10; }, 5 * minute));
    ASSERT_NE(singles(), nullptr);
    EXPECT_LE(rareSingles(), 1);
}

// The level of singles is a level of the game in the play-test log: no new
// game starts there, and a game lost there ends once, after its level.
TEST_F(SinglesLevelTest, PlaysOnInTheGamesLog)
{
    start({{"enable_playtest_logging", "1"}});
    enterSinglesLevel();
    harness.typeText("G");
    harness.advance(1000, 50);
    harness.click(300, 300);
    expectSinglesLevelGone();
    const std::string log = gameLog();
    const auto count = [&log](const std::string& part) {
        int found = 0;
        for (auto at = log.find(part); at != std::string::npos; at = log.find(part, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("====NEW GAME===="), 1) << log;
    EXPECT_EQ(count("====GAME OVER===="), 1) << log;
    EXPECT_GT(log.find("====GAME OVER===="), log.rfind("Level: ")) << log;
}

// An unlock reached at the end of the level of singles is announced on its
// card, and the guide tells of it once the game's next level has come.
TEST_F(SinglesLevelTest, AnUnlockAtItsEndIsToldOverTheGamesNextLevel)
{
    start();
    enterSinglesLevel();
    const int goal = propertyInt("unlockGoal1");
    app().getInventory()->collectedCount = goal - 5;
    ASSERT_FALSE(UnlockGoals::instance().isUnlocked(1));
    bool announced = false;
    ASSERT_TRUE(playSingles(false,
        [&] {
            const std::vector<std::string> texts = harness.scene().texts();
            announced = announced || std::find(texts.begin(), texts.end(), "UNLOCKED") != texts.end();
            return false;
        },
        10 * minute));
    ASSERT_GE(app().getInventory()->collectedCount, goal);
    EXPECT_TRUE(announced);
    // After the pages on the first crates, which no one has read yet.
    const std::vector<std::string> pages = readPages(30000);
    const std::string tip = ResourceManager::instance().getString("pindle_unlocked_turntable");
    EXPECT_NE(std::find(pages.begin(), pages.end(), tip), pages.end()) << "the guide tells of turntables";
    EXPECT_EQ(current(), game);
}

}
