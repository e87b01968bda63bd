/*
 * Plays the shipped game through ApplicationHarness into the memory bonus round and checks its
 * play, its prizes, its pausing and its teardown. start turns on the cheat keys, puts the round
 * after level 1 unless the case sets bonusLevel_1, and can drop one string before the game loads.
 * enterRound then ends levels with L until the round is the current screen, and readGuide clicks
 * through the guide's pages. Covers are clicked at their sprite centres. covers() lists the
 * round's pool holders, so a matched pair leaving the grid shows as a shorter list. Three
 * parameter tables drive the tries, the prizes and the prize draws by unlock stage.
 */
#include "app/Application.h"
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/Utilities.h"
#include "game/pieces/Cover.h"
#include "game/GameTesting.h"
#include "game/guide/Pindle.h"
#include "game/pieces/Record.h"
#include "game/play/ScreenMemory.h"
#include "game/play/ScreenStandard.h"
#include "shell/ScreenDeck.h"
#include "support/ApplicationHarness.h"
#include "support/CaseName.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = ApplicationHarness::Entries;

// The shipped game with the developer keys, played by a new player; the
// bonus round comes after the first level unless the case says otherwise. The L key ends a level at once
// (and wins the round).
class MemoryRoundTest : public ::testing::Test {
protected:
    // Without the text of droppedString when one is named.
    void start(Entries properties = {}, const std::string& droppedString = "")
    {
        // emplace leaves any key the case already set, so a case's own bonusLevel_1 wins over the
        // default 2.
        properties.emplace("cheat_keys", "1");
        properties.emplace("bonusLevel_1", "2");
        // The shipped data must be in the workspace before dropString rewrites its strings.
        harness.useShippedData(properties);
        if (!droppedString.empty())
            dropString(droppedString);
        game = harness.playAsNewPlayer("Ann");
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(harness.untilPlaying());
    }

    // Reads strings.txt through the english link's target and keeps every line that does not start
    // with the key and a comma; for key bonusRound_lose, a line bonusRound_lose2,… is kept. The
    // link is then removed and the kept lines written as the workspace's strings.
    void dropString(const std::string& key)
    {
        const std::filesystem::path english = harness.workspace().root() / "data" / "english";
        std::ifstream shipped(std::filesystem::read_symlink(english) / "strings.txt");
        std::string strings;
        for (std::string line; std::getline(shipped, line);) {
            if (line.rfind(key + ",", 0) != 0)
                strings += line + "\n";
        }
        std::filesystem::remove(english);
        harness.workspace().writeStrings(strings);
    }

    ScreenDeck& deck() { return harness.application().getScreenDeck(); }
    // Null when the deck holds no memory round.
    ScreenMemory* round() { return deck().find<ScreenMemory>(); }
    Pindle& guide() { return static_cast<Pindle&>(*harness.application().getPindle()); }

    // Ends levels with L, going on from the inventory screen, until the
    // bonus round is the current screen.
    void enterRound()
    {
        // At most 20 levels are ended. The next level number is taken before L, so each wait ends
        // when the round appears or that level is playing.
        for (int level = 0; level < 20 && !round(); ++level) {
            const int next = game->getLevel() + 1;
            harness.typeText("L");
            ASSERT_TRUE(harness.goOnFromInventory()) << "the inventory screen follows the level";
            ASSERT_TRUE(harness.advanceUntil([&] { return round() || (game->getLevel() == next && harness.untilPlaying()); }));
        }
        ASSERT_NE(round(), nullptr);
        ASSERT_EQ(deck().getCurrent(), round());
    }

    // Every page the guide has, each read to its end and sent on with his OK
    // button.
    void readGuide()
    {
        for (int page = 0; page < 30 && guide().hasPages(); ++page) {
            // Waits up to 20 seconds for the OK button, then clicks 10 pixels inside its top-left
            // corner.
            ASSERT_TRUE(harness.advanceUntil([this] { return okButton() && okButton()->isVisible(); }, 20000));
            harness.click(static_cast<int>(okButton()->getX()) + 10, static_cast<int>(okButton()->getY()) + 10);
        }
    }

    const Sprite* okButton()
    {
        const std::vector<const Sprite*> found = spritesNamed(harness.engine(), "button_pindleOK");
        return found.empty() ? nullptr : found.front();
    }

    std::vector<Cover*> covers()
    {
        std::vector<Cover*> found;
        // Every pool holder in the round is taken as a Cover.
        for (RecordHolder* holder : round()->poolHolders())
            found.push_back(static_cast<Cover*>(holder));
        return found;
    }

    // Two covers lying face down, of the same picture or not.
    std::pair<Cover*, Cover*> faceDownCovers(bool samePicture)
    {
        const std::vector<Cover*> all = covers();
        for (Cover* first : all) {
            for (Cover* second : all) {
                // Picks the first pair in scan order whose label pictures are equal exactly when
                // samePicture asks for it.
                if (first != second && first->isBackShown() && second->isBackShown()
                    && (first->labelImageName() == second->labelImageName()) == samePicture)
                    return {first, second};
            }
        }
        // When no pair fits, the test fails and both pointers are null.
        ADD_FAILURE() << "no two face-down covers " << (samePicture ? "alike" : "apart");
        return {nullptr, nullptr};
    }

    void turn(const Cover& cover)
    {
        const Sprite* sprite = cover.getSprite();
        // Clicks the centre of the cover's sprite.
        harness.click(static_cast<int>(cover.getX() + sprite->getWidth() / 2),
            static_cast<int>(cover.getY() + static_cast<float>(sprite->getHeight()) / 2));
    }

    std::pair<Cover*, Cover*> turnPair(bool samePicture)
    {
        const auto pair = faceDownCovers(samePicture);
        turn(*pair.first);
        turn(*pair.second);
        return pair;
    }

    bool inGrid(const Cover* cover)
    {
        const std::vector<Cover*> grid = covers();
        // True while the cover is still among the round's pool holders.
        return std::count(grid.begin(), grid.end(), cover) == 1;
    }

    ApplicationHarness harness;
    ScreenStandard* game = nullptr;
};

struct PlayCase {
    std::string name;
    Entries properties;
    // One letter a try: M a matching pair, X a wrong one.
    std::string tries;
    // The guesses left after the tries.
    int guessesLeft;
    // The drop target after the tries.
    int dropTarget;
    // "" while the round goes on, else "won" or "lost".
    std::string ending;
};
void PrintTo(const PlayCase& play, std::ostream* out) { *out << play.name; }

class MemoryRoundPlayTest : public MemoryRoundTest, public ::testing::WithParamInterface<PlayCase> {};

// Each try is given time to turn back or leave the grid; then the timer
// record falls as far as the wrong pairs let it.
TEST_P(MemoryRoundPlayTest, TriesMoveTheScoreTheGuessesAndTheTimerRecord)
{
    const PlayCase& play = GetParam();
    start(play.properties);
    enterRound();
    readGuide();
    ScreenMemory& memory = *round();
    const int scoreBefore = memory.getScore();
    const float recordStart = memory.getTimerRecord()->getY();
    // The vinyl's height turns the record's top y into its bottom edge for the floor checks.
    const auto recordHeight = static_cast<float>(memory.getTimerRecord()->getVinyl()->getHeight());
    for (const char kind : play.tries) {
        turnPair(kind == 'M');
        // Each try gets 950 ms in 50 ms steps.
        harness.advance(950, 50);
    }
    const int matches = static_cast<int>(std::count(play.tries.begin(), play.tries.end(), 'M'));
    // Only matches score, each worth score_value_memory.
    EXPECT_EQ(memory.getScore(), scoreBefore + matches * propertyInt("score_value_memory"));
    EXPECT_EQ(memory.getGuessesLeft(), play.guessesLeft);
    EXPECT_EQ(memory.getGuessesText().getText(), std::to_string(play.guessesLeft));
    EXPECT_EQ(memory.getDropTarget(), play.dropTarget);
    // The grid starts with 16 covers and loses 2 per match; "MMMMMMMM" leaves none.
    EXPECT_EQ(static_cast<int>(covers().size()), 16 - 2 * matches);
    for (const Cover* cover : covers())
        EXPECT_TRUE(cover->isBackShown()) << "a wrong pair turns back";

    const Record& record = *memory.getTimerRecord();
    // The track's floor, where the background's DON'T DROP IT! zone begins.
    const float floor = resources().getPropertyFloat("memory_floor_y");
    const float speed = resources().getPropertyFloat("memory_timerRecord_speed");
    if (play.ending.empty()) {
        harness.advance(6000, 50);
        EXPECT_FALSE(memory.isEnding());
        EXPECT_FALSE(record.isShattered());
        // A target above the record's start never lifts it, hence the max; it must stop within one
        // speed step of the target.
        const float target = std::max(recordStart, static_cast<float>(play.dropTarget));
        EXPECT_NEAR(record.getY(), target, speed) << "the record stops at its drop target";
        // The record's bottom must end more than 20 above the floor.
        EXPECT_LT(record.getY() + recordHeight, floor - 20) << "it hangs clearly above the floor";
        harness.turn();
        std::filesystem::create_directories(screenshotFolder());
        EXPECT_TRUE(savePng(screenshotFolder() / ("memory_" + play.name + ".png"), harness.frame()))
            << "for a person to look at";
        return;
    }
    // The ending must begin within 6 seconds.
    ASSERT_TRUE(harness.advanceUntil([&memory] { return memory.isEnding(); }, 6000));
    EXPECT_EQ(record.isShattered(), play.ending == "lost");
    if (play.ending == "lost") {
        // The shattered record is drawn that far above where it broke.
        const float brokeAt = record.getY() + resources().getPropertyFloat("record_shattered_offset_y");
        // Its bottom edge must be within one speed step of the floor.
        EXPECT_NEAR(brokeAt + recordHeight, floor, speed) << "lost as it reached the floor";
    }
    ASSERT_TRUE(harness.advanceUntil([this] { return round() == nullptr; }, 2000)) << "the round ends";
    const std::string page = guide().currentPage();
    if (play.ending == "lost") {
        EXPECT_EQ(page, resources().getString("bonusRound_lose"));
    } else {
        const std::string win = resources().getString("bonusRound_win");
        // The win page is compared only up to VAR1, where the prize's name goes.
        EXPECT_EQ(page.substr(0, win.find("VAR1")), win.substr(0, win.find("VAR1")));
    }
    EXPECT_TRUE(game->isHeld()) << "the level waits for the guide";
    readGuide();
    ASSERT_TRUE(harness.untilPlaying());
    // With bonusLevel_1 at 2 the round stands in for level 2, so play goes on at level 3 with the
    // round's points.
    EXPECT_EQ(game->getLevel(), 3);
    EXPECT_EQ(game->getScore(), scoreBefore + matches * propertyInt("score_value_memory"));
}

INSTANTIATE_TEST_SUITE_P(Tries, MemoryRoundPlayTest,
    ::testing::Values(PlayCase{"AMatchScoresAndLeavesTheGrid", {}, "M", 13, 0, ""},
        PlayCase{"AWrongPairCostsAGuessAndDropsTheRecord", {}, "X", 12, 41, ""},
        PlayCase{"GuessesGoBelowZeroWhileTheRecordHangs", {{"memory_guesses", "1"}}, "MXX", -1, 82, ""},
        PlayCase{"TwelveWrongPairsLeaveTheRecordAboveTheFloor", {}, "XXXXXXXXXXXX", 1, 492, ""},
        PlayCase{"TheLastGuessDropsTheRecordToTheFloor", {}, "XXXXXXXXXXXXX", 0, 533, "lost"},
        PlayCase{"TheRecordShattersAtTheFloorOnce", {{"memory_nonMatch_penalty", "700"}}, "X", 12, 700, "lost"},
        PlayCase{"ClearingTheGridWins", {}, "MMMMMMMM", 13, 0, "won"}),
    CaseName());

struct PrizeCase {
    std::string name;
    int stage;
    int drawn;
    int prize;
};
void PrintTo(const PrizeCase& prize, std::ostream* out) { *out << prize.name; }

// What the next level starts with.
struct Dealt {
    int goldRecords = 0;
    int platinumRecords = 0;
    int clocks = 0;
    int platinumCleaners = 0;
    int cleaners = 0;
    int turntables = 0;

    bool operator==(const Dealt& other) const
    {
        return goldRecords == other.goldRecords && platinumRecords == other.platinumRecords
            && clocks == other.clocks && platinumCleaners == other.platinumCleaners && cleaners == other.cleaners
            && turntables == other.turntables;
    }
};
void PrintTo(const Dealt& dealt, std::ostream* out)
{
    *out << "gold " << dealt.goldRecords << ", platinum " << dealt.platinumRecords << ", clocks " << dealt.clocks
         << ", platinum cleaners " << dealt.platinumCleaners << ", cleaners " << dealt.cleaners << ", turntables "
         << dealt.turntables;
}

// Maps a prize code to what the next level should start with; any other code expects two
// turntables.
Dealt prizeItems(int prize)
{
    switch (prize) {
    case ScreenMemory::goldPrize:
        return Dealt{3, 0, 0, 0, 0, 0};
    case ScreenMemory::platinumPrize:
        return Dealt{0, 1, 0, 0, 0, 0};
    case ScreenMemory::clocksPrize:
        return Dealt{0, 0, 3, 0, 0, 0};
    case ScreenMemory::platinumCleanerPrize:
        return Dealt{0, 0, 0, 1, 0, 0};
    case ScreenMemory::cleanersPrize:
        return Dealt{0, 0, 0, 0, 2, 0};
    default:
        return Dealt{0, 0, 0, 0, 0, 2};
    }
}

const char* prizeKey(int prize)
{
    const char* const keys[] = {"bonusRound_prize_gold", "bonusRound_prize_platinum", "bonusRound_prize_clocks",
        "bonusRound_prize_platinum45adapter", "bonusRound_prize_45adapters", "bonusRound_prize_turntables"};
    // Prize codes run from 1 (gold) to 6 (turntables) in this order, so the code minus one is the
    // index.
    return keys[prize - 1];
}

// The unlock stage held whatever the collection; no item and no gold or
// platinum record by chance, so what the level starts with is the prize.
Entries atStage(int stage)
{
    Entries properties = {{"turntable_chance", "0"}, {"clock_chance", "0"}, {"cleaner_chance", "0"},
        {"cleanerPlatinum_chance", "0"}, {"recordsForGold", "0"}, {"recordsForPlatinum", "0"}};
    for (int n = 1; n <= 8; ++n)
        properties["unlockGoal" + std::to_string(n)] = n <= stage ? "0" : std::to_string(100000 * n);
    return properties;
}

class MemoryRoundPrizeTest : public MemoryRoundTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(MemoryRoundPrizeTest, TheWonPrizeStartsTheNextLevel)
{
    const PrizeCase& prize = GetParam();
    start(atStage(prize.stage));
    enterRound();
    readGuide();
    // L wins the round at once, after the guide has been read.
    harness.typeText("L");
    harness.advance(800, 50);
    // The round's next draw from 1 to 6 gives the case's drawn value.
    seedSoNextDrawIs(prize.drawn, 1, 6);
    // The round must be gone within 500 ms.
    ASSERT_TRUE(harness.advanceUntil([this] { return round() == nullptr; }, 500));

    std::string win = resources().getString("bonusRound_win");
    replaceAll(win, "VAR1", resources().getString(prizeKey(prize.prize)));
    EXPECT_EQ(guide().currentPage(), win);
    ASSERT_TRUE(harness.advanceUntil([this] { return game->getLevelState().running; }));
    EXPECT_EQ(game->getLevel(), 3);
    Dealt dealt;
    // Gold and platinum records are counted among the falling records, the other items in the
    // pool.
    for (const Record* record : game->fallingRecords()) {
        dealt.goldRecords += record->isGold() ? 1 : 0;
        dealt.platinumRecords += record->isPlatinum() ? 1 : 0;
    }
    for (const RecordHolder* item : game->poolHolders()) {
        dealt.clocks += item->isClock() ? 1 : 0;
        dealt.platinumCleaners += item->isCleaner() && item->isPlatinum() ? 1 : 0;
        dealt.cleaners += item->isCleaner() && !item->isPlatinum() ? 1 : 0;
        dealt.turntables += item->isTurntable() ? 1 : 0;
    }
    EXPECT_EQ(dealt, prizeItems(prize.prize));
    readGuide();
    EXPECT_TRUE(harness.untilPlaying()) << "the level starts once the guide has spoken";
}

INSTANTIATE_TEST_SUITE_P(Prizes, MemoryRoundPrizeTest,
    ::testing::Values(PrizeCase{"GoldRecordsInEveryColumn", 6, 1, ScreenMemory::goldPrize},
        PrizeCase{"APlatinumRecord", 6, 2, ScreenMemory::platinumPrize},
        PrizeCase{"ThreeClocks", 6, 3, ScreenMemory::clocksPrize},
        PrizeCase{"APlatinumCleaner", 6, 4, ScreenMemory::platinumCleanerPrize},
        PrizeCase{"TwoCleaners", 6, 5, ScreenMemory::cleanersPrize},
        PrizeCase{"TwoTurntables", 6, 6, ScreenMemory::turntablesPrize},
        PrizeCase{"PlatinumBeforeItsStageGivesGold", 4, 2, ScreenMemory::goldPrize}),
    CaseName());

struct DrawCase {
    std::string name;
    int drawn;
    // The prize code at the unlock stages 0 to 6.
    std::string byStage;
};
void PrintTo(const DrawCase& draw, std::ostream* out) { *out << draw.name; }

class MemoryRoundDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(MemoryRoundDrawTest, ALockedPrizeGivesWayToALesserOne)
{
    GamePieces pieces;
    std::string prizes;
    for (int stage = 0; stage <= 6; ++stage) {
        pieces.reachStage(stage);
        // Adds one digit per stage from 0 to 6; for Platinum, "6611122" means stages 0 and 1 give
        // turntables, 2 to 4 give gold and 5 and 6 platinum.
        prizes += std::to_string(ScreenMemory::prizeFor(GetParam().drawn));
    }
    EXPECT_EQ(prizes, GetParam().byStage);
}

INSTANTIATE_TEST_SUITE_P(Draws, MemoryRoundDrawTest,
    ::testing::Values(DrawCase{"Gold", 1, "6611111"}, DrawCase{"Platinum", 2, "6611122"},
        DrawCase{"Clocks", 3, "6663333"}, DrawCase{"PlatinumCleaner", 4, "6666554"},
        DrawCase{"Cleaners", 5, "6666555"}, DrawCase{"Turntables", 6, "6666666"}),
    CaseName());

// The bonus levels of the shipped data: the round takes the place of the
// fifth level, and its points go on with the game into the sixth.
TEST_F(MemoryRoundTest, TheRoundFollowsTheFourthLevelAndTheSixthFollowsIt)
{
    // With bonusLevel_1 at 5 the round comes as level 5; cheat_ignorePindle keeps the guide's
    // pages from holding play.
    start({{"bonusLevel_1", "5"}, {"cheat_ignorePindle", "1"}});
    enterRound();
    EXPECT_EQ(game->getLevel(), 5);
    EXPECT_EQ(spritesNamed(harness.engine(), "coverBack").size(), 16u);
    for (const Sprite* front : spritesNamed(harness.engine(), "label"))
        EXPECT_FALSE(front->isVisible()) << "the covers lie face down";
    EXPECT_FALSE(game->isShown()) << "the playing screen is hidden under the round";
    const int score = game->getScore();
    EXPECT_EQ(round()->getScore(), score);
    // One match, then L ends the round and level 6 starts with the round's points added.
    turnPair(true);
    harness.typeText("L");
    ASSERT_TRUE(harness.untilPlaying());
    EXPECT_EQ(game->getLevel(), 6);
    EXPECT_EQ(game->getScore(), score + propertyInt("score_value_memory"));
    EXPECT_EQ(round(), nullptr);
}

// Esc in the round hides the grid and the record and freezes the round's
// timers; the second Esc turns each cover back as it lay.
TEST_F(MemoryRoundTest, PausingHidesTheGridAndResumingTurnsEachCoverBackAsItLay)
{
    start({{"cheat_ignorePindle", "1"}});
    enterRound();
    const auto wrong = turnPair(false);
    const auto matched = turnPair(true);
    // A third face-down cover, turned alone, stays up as the first of a new pair.
    Cover* first = faceDownCovers(false).first;
    turn(*first);
    // After 300 ms the wrong pair has not turned back and the matched pair has not left.
    harness.advance(300, 50);
    std::filesystem::create_directories(screenshotFolder());
    EXPECT_TRUE(savePng(screenshotFolder() / "memory_round.png", harness.frame())) << "for a person to look at";
    // The covers face up before the pause; only these may be face up after resuming.
    const std::vector<Cover*> up = {wrong.first, wrong.second, matched.first, matched.second, first};
    Record& record = *round()->getTimerRecord();

    harness.pressKey("Escape");
    harness.advance(50, 50);
    ASSERT_TRUE(round()->isPaused());
    for (const Cover* cover : covers())
        EXPECT_TRUE(cover->isBackShown());
    EXPECT_FALSE(record.getVinyl()->isVisible());
    const float height = record.getY();
    // Three paused seconds move neither the record nor the matched pair.
    harness.advance(3000, 50);
    EXPECT_EQ(record.getY(), height) << "the record waits";
    EXPECT_TRUE(inGrid(matched.first)) << "the matched pair waits";

    harness.pressKey("Escape");
    harness.advance(10);
    ASSERT_FALSE(round()->isPaused());
    // Each cover is face up again exactly when it was up before the pause.
    for (const Cover* cover : covers())
        EXPECT_EQ(cover->isBackShown(), std::count(up.begin(), up.end(), cover) == 0);
    EXPECT_TRUE(record.getVinyl()->isVisible());

    // Once resumed, the held flip-back and removal run.
    harness.advance(1000, 50);
    EXPECT_TRUE(wrong.first->isBackShown());
    EXPECT_TRUE(wrong.second->isBackShown());
    EXPECT_FALSE(inGrid(matched.first));
    EXPECT_FALSE(inGrid(matched.second));
    EXPECT_FALSE(first->isBackShown()) << "still the first of a pair";
    turn(*first);
    EXPECT_FALSE(first->isBackShown()) << "a face-up cover is not turned again";
}

// Paused, the round says so: the screen dimmed under the pause title and a
// resume button, which goes on with the round.
TEST_F(MemoryRoundTest, PausedTheRoundShowsItAndItsResumeButtonGoesOn)
{
    start({{"cheat_ignorePindle", "1"}});
    enterRound();
    const auto shown = [this](const std::string& name) {
        const std::vector<const Sprite*> found = spritesNamed(harness.engine(), name);
        return !found.empty() && found.front()->isVisible();
    };
    harness.advance(1000, 50);
    for (const char* part : {"dim", "title_pause", "button_resume"})
        EXPECT_FALSE(shown(part)) << part;
    harness.pressKey("Escape");
    harness.advance(50, 50);
    ASSERT_TRUE(round()->isPaused());
    for (const char* part : {"dim", "title_pause", "button_resume"})
        EXPECT_TRUE(shown(part)) << part;
    std::filesystem::create_directories(screenshotFolder());
    EXPECT_TRUE(savePng(screenshotFolder() / "memory_paused.png", harness.frame())) << "for a person to look at";

    const Sprite& resume = *spritesNamed(harness.engine(), "button_resume").front();
    // Clicks the centre of the resume button.
    harness.click(static_cast<int>(resume.getX() + resume.getWidth() / 2),
        static_cast<int>(resume.getY() + static_cast<float>(resume.getHeight()) / 2));
    EXPECT_FALSE(round()->isPaused());
    for (const char* part : {"dim", "title_pause", "button_resume"})
        EXPECT_FALSE(shown(part)) << part;
    // A face-down cover turning proves the round takes clicks again.
    const Cover* cover = faceDownCovers(false).first;
    turn(*cover);
    EXPECT_FALSE(cover->isBackShown()) << "the round takes clicks again";
}

// Only a page to read holds the level: without the text there is none.
TEST_F(MemoryRoundTest, ALostRoundWithoutItsTextLeadsStraightIntoTheLevel)
{
    // The penalty of 700 makes one wrong pair lose, and the lose text is dropped from the strings.
    start({{"memory_nonMatch_penalty", "700"}}, "bonusRound_lose");
    enterRound();
    readGuide();
    turnPair(false);
    ASSERT_TRUE(harness.advanceUntil([this] { return round() == nullptr; }, 10000));
    // Without the text the guide has no page, so nothing holds the level.
    EXPECT_FALSE(guide().hasPages());
    EXPECT_TRUE(harness.untilPlaying());
    EXPECT_EQ(game->getLevel(), 3);
}

TEST_F(MemoryRoundTest, ARoundDeletedWhileCoversAreTurningLeavesNoTimer)
{
    start({{"cheat_ignorePindle", "1"}});
    enterRound();
    turnPair(false);
    turnPair(true);
    Engine& engine = harness.engine();
    // Counts the engine's timers before the round is deleted; the two pairs turned just before
    // left four timers waiting.
    const std::size_t pending = engine.timerCount();
    deck().remove<ScreenMemory>();
    EXPECT_EQ(engine.timerCount(), pending - 4) << "two flips back and two removals";
    harness.advance(2000, 50);
    // After two seconds no cover back is drawn.
    EXPECT_TRUE(spritesNamed(engine, "coverBack").empty());
}

}
