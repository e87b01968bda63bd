/*
 * Tests the high-score screen by driving the whole application through a harness and reading back
 * the built scene, the drawn frame, the log and highscores.sav. The screen is opened in two ways:
 * from the main menu as a look that enters nothing, or as the end of a game does, with a name and
 * score that go into the table. Rows are recovered from the scene by matching text labels on each
 * row's exact y and left of the stats column, then joined as "place | name | score". KeptGameTest
 * plays a real game on the shipped data to check that a finished score is entered once.
 * Parameterized suites cover damaged files, the Q key, rank bands and thousands formatting.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/ResourceManager.h"
#include "menus/MenuScreenData.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenSplash.h"
#include "shell/ScreenDeck.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using namespace menuData;

// Packed colours with a full top byte, compared against both label colours and pixels read from
// the frame.
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t red = 0xFFFF0000;

// The built-in table as a first run shows it. The screen shows six rows even when the table holds
// more: the Missing case below saves seven entries and the twelve-entry case keeps ten.
const std::vector<std::string> defaultRows = {"1 | Pindle | 100,000", "2 | Jorrin | 90,000", "3 | Vell | 70,000",
    "4 | Idrela | 50,000", "5 | Torvin | 30,000", "6 | Quillbarn | 10,000"};

// The opening of the text archive the save store reads; highScoresFile appends the table's fields
// to it.
const std::string fileHeader = "22 serialization::archive 18 ";

// A highscores.sav with these entries, in this order.
std::string highScoresFile(const std::vector<std::pair<std::string, int>>& entries)
{
    // The entry count sits among the fixed fields, and each entry then follows as the name's
    // length, the name and the score. For {{"Bob", 90000}} the result is fileHeader + "0 0 0 0 1 0
    // 0 0 3 Bob 90000\n".
    std::string file = fileHeader + "0 0 0 0 " + std::to_string(entries.size()) + " 0 0 0";
    for (const auto& [name, score] : entries)
        file += " " + std::to_string(name.size()) + " " + name + " " + std::to_string(score);
    return file + "\n";
}

// The table in highscores.sav, row by row.
std::vector<std::pair<std::string, int>> tableInFile(const ApplicationHarness& harness)
{
    // SaveStore needs a log to be built; this check never reads it.
    DebugLog log{"unused.txt"};
    // The file is read back through the same store the game uses, so rows are decoded as the game
    // decodes them rather than by parsing the text here.
    SaveStore store(harness.saveFolder(), log);
    HighScores table;
    store.loadHighScores(table);
    std::vector<std::pair<std::string, int>> rows;
    for (std::size_t index = 0; index < table.size(); ++index)
        rows.emplace_back(table.nameAt(index), table.scoreAt(index));
    return rows;
}

// The main menu of a started game, with the screens' data.
class ScreenHighScoresTest : public ::testing::Test {
protected:
    // The screens' data must be in the harness before it starts, so it is written before each
    // test.
    void SetUp() override { menuData::write(harness); }

    void startAtTheMainMenu()
    {
        // Showing the splash and turning once makes the main menu the current screen, which every
        // test here expects before opening the table.
        harness.start();
        harness.application().showSplash();
        harness.turn();
    }

    // The screen as the end of a game opens it.
    void openAfterAGame(const std::string& name, int score)
    {
        // Switches straight to the screen as a finished game does, with the player's name and
        // score; the turn lets it build its scene.
        harness.application().getScreenDeck().switchTo<ScreenHighScores>(name, score, 3, true);
        harness.turn();
    }

    void openFromTheMainMenu()
    {
        // The main menu's path, which only shows the table and enters no score.
        harness.application().showHighScores(false);
        harness.turn();
    }

    ScreenDeck& deck() { return harness.application().getScreenDeck(); }

    // The labels on the table's row: place, name and score.
    std::vector<const SceneEntry*> rowLabels(const Scene& scene, int row)
    {
        std::vector<const SceneEntry*> labels;
        for (const SceneEntry& entry : scene.entries()) {
            // Exact float equality works only because the layout places each row at precisely
            // firstRowY plus a whole number of rowSpacing. The x < statsX test keeps out the
            // player's score block to the right.
            if (entry.isText && entry.visible && entry.y == firstRowY + static_cast<float>(row) * rowSpacing
                && entry.x < statsX)
                labels.push_back(&entry);
        }
        // Sorting by x gives place, name, score in that order, whatever order the scene holds them
        // in.
        std::sort(labels.begin(), labels.end(), [](const SceneEntry* a, const SceneEntry* b) { return a->x < b->x; });
        return labels;
    }

    // "place | name | score" for every row shown.
    std::vector<std::string> shownRows()
    {
        std::vector<std::string> rows;
        const Scene scene = harness.scene();
        // Ten rows are scanned, more than the screen should show, so a stray seventh row would
        // appear in the result and fail the comparison.
        for (int row = 0; row < 10; ++row) {
            std::string shown;
            for (const SceneEntry* label : rowLabels(scene, row))
                shown += (shown.empty() ? "" : " | ") + label->text;
            if (!shown.empty())
                rows.push_back(shown);
        }
        return rows;
    }

    std::vector<std::uint32_t> rowColours()
    {
        std::vector<std::uint32_t> colours;
        const Scene scene = harness.scene();
        for (int row = 0; row < 6; ++row)
            colours.push_back(rowLabels(scene, row).at(1)->colour);
        return colours;
    }

    std::vector<std::pair<std::string, int>> savedTable() { return tableInFile(harness); }

    bool shows(const std::string& sprite)
    {
        const std::vector<std::string> visible = harness.visibleSprites();
        return std::find(visible.begin(), visible.end(), sprite) != visible.end();
    }

    bool playAgainShown() { return shows("button_mainMenu_playAgain"); }

    // Logging is on so that the file tests can find the load and save failures in logLines().
    ApplicationHarness harness{menuData::properties({{"enable_logging", "1"}})};
};

TEST_F(ScreenHighScoresTest, FromTheMainMenuTheFirstRunShowsTheDefaultsAndWritesNothing)
{
    startAtTheMainMenu();
    openFromTheMainMenu();

    EXPECT_EQ(deck().getCurrent(), deck().find<ScreenHighScores>());
    EXPECT_EQ(shownRows(), defaultRows);
    // A look from the main menu marks no row, so all six name labels stay white.
    EXPECT_EQ(rowColours(), std::vector<std::uint32_t>(6, white));
    EXPECT_EQ(harness.scene().find("YOUR SCORE"), nullptr);
    EXPECT_FALSE(playAgainShown());
    EXPECT_TRUE(shows("button_mainMenu_mainMenu"));
    EXPECT_FALSE(shows("splash")) << "the main menu is hidden";
    // Only a finished game writes the file, so a first look must leave none behind.
    EXPECT_FALSE(harness.saveFileExists("highscores.sav")) << "a look enters nothing";
}

TEST_F(ScreenHighScoresTest, LaysTheRowsOutInTheScoreFontRightAligningTheScores)
{
    startAtTheMainMenu();
    openFromTheMainMenu();
    const Scene scene = harness.scene();
    // The first and last rows are enough to check that the columns hold across the table.
    for (int row : {0, 5}) {
        const std::vector<const SceneEntry*> labels = rowLabels(scene, row);
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[0]->x, placeX);
        EXPECT_EQ(labels[1]->x, nameX);
        EXPECT_EQ(labels[2]->x, scoreX);
        EXPECT_EQ(labels[2]->z, highScoresZ);
    }
    EXPECT_EQ(scene.find("highScoresBackground")->z, 1) << "just above the background";
    // The main menu's own lamps lie hidden beneath.
    const SceneEntry* mainMenu = nullptr;
    for (const SceneEntry& entry : scene.entries())
        if (entry.visible && entry.name == "button_mainMenu_LED" && !mainMenu)
            mainMenu = &entry;
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(mainMenu->x, 100);
    EXPECT_EQ(mainMenu->y, 650);
    // The main menu's lamp shares the table's z, so only its hidden state keeps it from showing.
    EXPECT_EQ(mainMenu->z, highScoresZ);
    // The score's glyph blocks end at the right edge of its 200 pixels.
    const platform::Image frame = harness.frame();
    // The sample is taken a few pixels below the first row's y, inside the drawn digits of the top
    // score.
    const int rowMiddle = static_cast<int>(firstRowY) + 4;
    // The score is right-aligned in 200 pixels from scoreX: the pixel at 199 is still white and
    // the one at 201 is not.
    EXPECT_EQ(frame.pixel(static_cast<int>(scoreX) + 199, rowMiddle), white);
    EXPECT_NE(frame.pixel(static_cast<int>(scoreX) + 201, rowMiddle), white);
}

TEST_F(ScreenHighScoresTest, AfterAGameTheEntryIsRedAndTheScoreAndRankAreShown)
{
    startAtTheMainMenu();
    openAfterAGame("Ann", 90000);

    // Ann ties Jorrin's 90,000 and goes in after it, taking third place. Vell moves down and
    // Quillbarn falls off the six shown rows.
    EXPECT_EQ(shownRows()[2], "3 | Ann | 90,000") << "below the older 90,000";
    EXPECT_EQ(rowColours(), (std::vector<std::uint32_t>{white, white, red, white, white, white}));
    const Scene scene = harness.scene();
    // The block's lines sit at half-row steps below statsY. 90,000 falls in the 80,001 to 90,000
    // band, hence "crate digger".
    const std::vector<std::pair<std::string, float>> block = {
        {"YOUR SCORE", 0.5f}, {"90,000", 1.5f}, {"YOUR RANK", 2.5f}, {"crate digger", 3.5f}};
    for (const auto& [text, line] : block) {
        const SceneEntry* label = nullptr;
        for (const SceneEntry& entry : scene.entries())
            if (entry.isText && entry.text == text && entry.x == statsX)
                label = &entry;
        ASSERT_NE(label, nullptr) << text;
        EXPECT_EQ(label->y, statsY + line * rowSpacing) << text;
        EXPECT_EQ(label->colour, white) << text;
    }
    EXPECT_TRUE(playAgainShown());
}

// On the shipped screen the four lines of the player's block end where one
// another do.
TEST_F(ScreenHighScoresTest, TheScoreAndRankLinesEndAtOneRightEdge)
{
    // The shipped data's own layout is checked here, so the block's left edge and width come from
    // the resource properties rather than from the test constants.
    harness.useShippedData();
    startAtTheMainMenu();
    openAfterAGame("Ann", 35000);
    const ResourceManager& resources = ResourceManager::instance();
    const float left = resources.getPropertyFloat("highScoreStats_x");
    const float right = left + resources.getPropertyFloat("highScoreStats_width");
    std::vector<std::string> lines;
    const Scene scene = harness.scene();
    for (const SceneEntry& entry : scene.entries()) {
        if (!entry.isText || !entry.visible || entry.x != left)
            continue;
        lines.push_back(entry.text);
        // Every line of the block must share one right edge at highScoreStats_x plus
        // highScoreStats_width.
        EXPECT_EQ(entry.right, right) << entry.describe();
    }
    // 35,000 lies in the 30,001 to 40,000 band, hence "acetate amateur".
    EXPECT_EQ(lines, (std::vector<std::string>{"YOUR SCORE", "35,000", "YOUR RANK", "acetate amateur"}));
}

TEST_F(ScreenHighScoresTest, TheRankTitleEndsAtTheRightOfItsBlockOnScreen)
{
    startAtTheMainMenu();
    openAfterAGame("Ann", 1234567);
    const platform::Image frame = harness.frame();
    // The rank title is the block's fourth line, at 3.5 rows below statsY. 1,234,567 gives
    // "audiophile".
    const int rankMiddle = static_cast<int>(statsY + 3.5f * rowSpacing) + 4;
    EXPECT_EQ(frame.pixel(static_cast<int>(statsX) + 169, rankMiddle), white) << "right-aligned in 170 pixels";
    // The label's x stays at statsX while its drawn glyphs end at statsX + 169, so right alignment
    // happens inside a 170-pixel box.
    EXPECT_EQ(harness.scene().find("audiophile")->x, statsX);
}

TEST_F(ScreenHighScoresTest, EveryRowWithTheSameNameAndScoreIsRed)
{
    // The table already holds an Ann at 70,000, and the game adds another. Both rows turn red
    // because colouring matches name and score together, not the row that was just added. Ann at
    // 50,000 stays white.
    harness.writeSaveFile("highscores.sav", highScoresFile({{"Ann", 70000}, {"Bob", 60000}, {"Ann", 50000}}));
    startAtTheMainMenu();
    openAfterAGame("Ann", 70000);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"1 | Ann | 70,000", "2 | Ann | 70,000", "3 | Bob | 60,000",
                               "4 | Ann | 50,000"}));
    const Scene scene = harness.scene();
    EXPECT_EQ(rowLabels(scene, 0)[1]->colour, red);
    EXPECT_EQ(rowLabels(scene, 1)[1]->colour, red);
    EXPECT_EQ(rowLabels(scene, 2)[1]->colour, white);
    EXPECT_EQ(rowLabels(scene, 3)[1]->colour, white) << "same name, other score";
}

TEST_F(ScreenHighScoresTest, MainMenuButtonGoesBackToTheMainMenuAndTheScreenGoes)
{
    startAtTheMainMenu();
    openAfterAGame("Ann", 5000);
    // The main menu button and the play-again button share highScoreButtonsY and differ only in x.
    harness.click(mainMenuButtonX, highScoreButtonsY);
    EXPECT_EQ(deck().find<ScreenHighScores>(), nullptr);
    EXPECT_NE(deck().getCurrent(), nullptr);
    EXPECT_TRUE(shows("splash"));
    EXPECT_EQ(harness.scene().find("highScoresBackground"), nullptr);
    // Finding none of these texts shows that the screen's labels left the scene with it, not just
    // its background.
    for (const char* text : {"YOUR SCORE", "5,000", "Pindle", "100,000"})
        EXPECT_EQ(harness.scene().find(text), nullptr) << text << ": every label went with it";
}

TEST_F(ScreenHighScoresTest, PlayAgainStartsPlayingAndTheScreenGoes)
{
    // Starting a new game needs the shipped data, which the menuData set does not provide.
    harness.useShippedData();
    startAtTheMainMenu();
    openAfterAGame("Ann", 5000);
    harness.click(playAgainButtonX, highScoreButtonsY);
    EXPECT_EQ(deck().find<ScreenHighScores>(), nullptr);
    EXPECT_NE(deck().find<ScreenStandard>(), nullptr);
    EXPECT_EQ(deck().getCurrent(), deck().find<ScreenStandard>()) << "a new game";
}

TEST_F(ScreenHighScoresTest, TheHiddenPlayAgainButtonTakesNothing)
{
    startAtTheMainMenu();
    openFromTheMainMenu();
    // On a look from the main menu the play-again button is hidden, so a click where it would be
    // must neither start a game nor leave the table.
    harness.click(playAgainButtonX, highScoreButtonsY);
    EXPECT_EQ(deck().getCurrent(), deck().find<ScreenHighScores>());
    EXPECT_EQ(deck().find<ScreenStandard>(), nullptr);
}

// Ann's game on the shipped data, 40,000 points into its first level (a
// score for the table's fifth row), with the developer keys (G ends the
// game).
class KeptGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // cheat_keys enables the developer keys, so G can end the game in GameEndTest.
        harness.useShippedData({{"cheat_keys", "1"}});
        game = harness.playAsNewPlayer("Ann");
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(harness.untilPlaying());
        // Points are added straight to the game's records. 40,000 falls between the defaults'
        // 50,000 and 30,000, which makes it the fifth row.
        game->getRecords().addPoints(40000);
    }

    ScreenDeck& deck() { return harness.application().getScreenDeck(); }

    // A click in the middle of the topmost visible sprite of that name.
    void clickOn(const std::string& name)
    {
        const Scene scene = harness.scene();
        const SceneEntry* found = nullptr;
        for (const SceneEntry& entry : scene.entries()) {
            // Screens stack, and a sprite name can appear on more than one of them, so the visible
            // one with the highest z is the one the player would click. Text entries are skipped
            // because they match by their text.
            if (entry.visible && !entry.isText && entry.name == name && (!found || entry.z > found->z))
                found = &entry;
        }
        ASSERT_NE(found, nullptr) << "no visible " << name;
        harness.click(static_cast<int>((found->left + found->right) / 2),
            static_cast<int>((found->top + found->bottom) / 2));
        // The application runs on after the click so the screen's response takes effect before the
        // next step.
        harness.advance(50, 50);
    }

    // Esc, the in-game menu's main menu, and OK.
    void leaveForTheMainMenu()
    {
        harness.pressKey("Escape");
        harness.advance(50, 50);
        // The in-game menu's main menu button opens a confirmation, and OK then leaves the game
        // for the splash.
        clickOn("button_mainMenu");
        clickOn("button_ok_short");
        ASSERT_EQ(deck().getCurrent(), deck().find<ScreenSplash>());
    }

    void lookAtTheTable()
    {
        clickOn("button_mainMenu_highScores");
        ASSERT_EQ(deck().getCurrent(), deck().find<ScreenHighScores>());
    }

    void backToTheMainMenu()
    {
        clickOn("button_mainMenu_mainMenu");
        ASSERT_EQ(deck().getCurrent(), deck().find<ScreenSplash>());
    }

    // The visible sprites and texts of that name or text.
    int shown(const std::string& nameOrText)
    {
        int count = 0;
        const Scene scene = harness.scene();
        for (const SceneEntry& entry : scene.entries())
            count += entry.visible && (entry.isText ? entry.text : entry.name) == nameOrText ? 1 : 0;
        return count;
    }

    bool shows(const std::string& nameOrText) { return shown(nameOrText) > 0; }
    int rowsOfAnn() { return shown("Ann"); }

    ApplicationHarness harness;
    ScreenStandard* game = nullptr;
};

// Looking at the table from the main menu, as often as the player likes,
// neither enters the kept game's score nor takes it from the game: the
// score so far shows beside the table.
TEST_F(KeptGameTest, ALookFromTheMainMenuChangesNeitherTheTableNorTheGame)
{
    leaveForTheMainMenu();
    // Three looks in a row check that repeated visits do not add up to an entry or take points
    // from the game.
    for (int look = 0; look < 3; ++look) {
        lookAtTheTable();
        EXPECT_EQ(rowsOfAnn(), 0) << look;
        EXPECT_TRUE(shows("YOUR SCORE")) << look;
        EXPECT_TRUE(shows("40,000")) << look;
        EXPECT_FALSE(shows("button_mainMenu_playAgain")) << look;
        EXPECT_FALSE(harness.saveFileExists("highscores.sav")) << look;
        backToTheMainMenu();
        // The kept game's score must survive each look untouched.
        EXPECT_EQ(game->getScore(), 40000) << look;
    }
    // Play returns a player with a kept game through the inventory screen before play resumes.
    harness.clickPlay();
    ASSERT_TRUE(harness.goOnFromInventory());
    ASSERT_TRUE(harness.untilPlaying());
    EXPECT_EQ(game->getScore(), 40000) << "the game goes on with its points";
}

struct GameEndCase {
    std::string name;
    // The player presses Esc over the game over first: a lost game has no
    // in-game menu, and the click still leads on to the table.
    bool escapeFirst;
};
void PrintTo(const GameEndCase& end, std::ostream* out) { *out << end.name; }

class GameEndTest : public KeptGameTest, public ::testing::WithParamInterface<GameEndCase> {};

// A finished game's score reaches the table once, however the player goes
// on from its end and however often the table is looked at after it.
TEST_P(GameEndTest, TheFinishedGamesScoreIsEnteredOnce)
{
    // G ends the game through the developer keys, and the longer run lets the game-over state
    // settle.
    harness.typeText("G");
    harness.advance(500, 50);
    ASSERT_TRUE(game->isGameOver());
    if (GetParam().escapeFirst) {
        harness.pressKey("Escape");
        harness.advance(50, 50);
    }
    // A click on the game-over screen leads on to the table, with or without the Escape pressed
    // first.
    harness.click(900, 740);
    harness.advance(50, 50);
    ASSERT_EQ(deck().getCurrent(), deck().find<ScreenHighScores>());
    EXPECT_EQ(rowsOfAnn(), 1);
    EXPECT_TRUE(shows("YOUR SCORE"));
    EXPECT_TRUE(shows("button_mainMenu_playAgain"));
    const std::vector<std::pair<std::string, int>> entered = tableInFile(harness);
    // The score must appear exactly once in the saved table, whichever path led here.
    EXPECT_EQ(std::count(entered.begin(), entered.end(), std::pair<std::string, int>{"Ann", 40000}), 1);

    backToTheMainMenu();
    lookAtTheTable();
    // Comparing the whole file, not just Ann's rows, shows that the second look wrote nothing.
    EXPECT_EQ(tableInFile(harness), entered) << "the second look enters nothing";
    EXPECT_EQ(rowsOfAnn(), 1);
    EXPECT_FALSE(shows("YOUR SCORE")) << "the game is over and its score entered";
}

INSTANTIATE_TEST_SUITE_P(Ends, GameEndTest,
    ::testing::Values(GameEndCase{"ClickedOnToTheTable", false}, GameEndCase{"EscapeThenClickedOn", true}),
    CaseName());

struct KeyCase {
    std::string name;
    std::string cheatKeys;
    std::string typed;
    bool quits;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ScreenHighScoresKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ScreenHighScoresKeyTest, QQuitsOnlyWithTheCheatKeys)
{
    // Each case needs its own cheat_keys value at start-up, so the harness is built in the test
    // rather than in a fixture.
    ApplicationHarness harness{menuData::properties({{"cheat_keys", GetParam().cheatKeys}})};
    menuData::write(harness);
    harness.start();
    harness.application().showHighScores(false);
    harness.typeText(GetParam().typed);
    harness.turn();
    harness.turn();
    // Both cases of Q quit with exit code 1 when the developer keys are on. q without them, or
    // another key with them, exits nothing.
    EXPECT_EQ(harness.exitCodes(), GetParam().quits ? std::vector<int>{1} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Keys, ScreenHighScoresKeyTest,
    ::testing::Values(KeyCase{"UpperQWithCheats", "1", "Q", true}, KeyCase{"LowerQWithCheats", "1", "q", true},
        KeyCase{"QWithoutCheats", "0", "q", false}, KeyCase{"OtherKeyWithCheats", "1", "x", false}),
    CaseName());

// What the screen makes of the file it finds, then leaves in its place.
struct FileCase {
    std::string name;
    bool exists;
    std::string content;
    std::vector<std::string> rows;
    // Empty: the file is left as it was.
    std::vector<std::pair<std::string, int>> savedAfter;
};
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// The fixture starts at the main menu with menuData's defaults, then the case's file, if any, is
// put in place before the game's end opens the table.
class ScreenHighScoresFileTest : public ScreenHighScoresTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ScreenHighScoresFileTest, ShowsWhatCouldBeReadAndNeverLosesTheFile)
{
    // With exists false no file is written, which is the Missing case.
    if (GetParam().exists)
        harness.writeSaveFile("highscores.sav", GetParam().content);
    startAtTheMainMenu();
    openAfterAGame("Ann", 40000);

    EXPECT_EQ(shownRows(), GetParam().rows);
    EXPECT_EQ(deck().getCurrent(), deck().find<ScreenHighScores>()) << "the game goes on";
    // An empty savedAfter marks a file that could not be read. The screen then shows the defaults
    // with Ann, leaves the file byte for byte as it was, and logs both the failed load and the
    // refused save.
    if (GetParam().savedAfter.empty()) {
        EXPECT_EQ(harness.readSaveFile("highscores.sav"), GetParam().content);
        const std::vector<std::string> log = harness.logLines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
            // rfind with position 0 can match only at the start, so this tests for a line that
            // begins with the prefix.
            return line.rfind("Unable to load high scores save file. The file may be locked or corrupted: ", 0) == 0;
        }));
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
            [](const std::string& line) { return line.find("Unable to save high scores: ") != std::string::npos; }));
        // The message-box text must not be logged, since the table shows often and a box each time
        // would get in the player's way.
        EXPECT_FALSE(std::any_of(log.begin(), log.end(),
            [](const std::string& line) { return line.rfind("The game could not be saved to ", 0) == 0; }))
            << "only logged, no message box each time the table shows";
    } else {
        // A readable file is rewritten with Ann's entry, and the whole saved table is checked.
        EXPECT_EQ(savedTable(), GetParam().savedAfter);
    }
}

// The six built-in rows with Ann's 40,000 entered fifth, pushing out Quillbarn. Every
// unreadable-file case expects this view.
const std::vector<std::string> defaultsWithAnn = {"1 | Pindle | 100,000", "2 | Jorrin | 90,000",
    "3 | Vell | 70,000", "4 | Idrela | 50,000", "5 | Ann | 40,000", "6 | Torvin | 30,000"};

// Missing, Empty, Garbage, Truncated and HugeCount all fall back to the defaults. A readable file,
// even a short or empty one, replaces the defaults entirely. Twelve unsorted entries are sorted
// highest first, ten are kept in the file and six are shown.
INSTANTIATE_TEST_SUITE_P(Files, ScreenHighScoresFileTest,
    ::testing::Values(FileCase{"Missing", false, "", defaultsWithAnn,
                          {{"Pindle", 100000}, {"Jorrin", 90000}, {"Vell", 70000}, {"Idrela", 50000},
                              {"Ann", 40000}, {"Torvin", 30000}, {"Quillbarn", 10000}}},
        FileCase{"Empty", true, "", defaultsWithAnn, {}},
        FileCase{"Garbage", true, "Pindle 100000\nJorrin 90000\n", defaultsWithAnn, {}},
        FileCase{"Truncated", true, highScoresFile({{"Bob", 900}, {"Cy", 800}}).substr(0, 50), defaultsWithAnn, {}},
        FileCase{"HugeCount", true, fileHeader + "0 0 0 0 99999999999 0 0 0 3 Bob 900\n", defaultsWithAnn, {}},
        FileCase{"ShortTable", true, highScoresFile({{"Bob", 90000}}),
            {"1 | Bob | 90,000", "2 | Ann | 40,000"}, {{"Bob", 90000}, {"Ann", 40000}}},
        FileCase{"EmptyTable", true, highScoresFile({}), {"1 | Ann | 40,000"}, {{"Ann", 40000}}},
        FileCase{"TwelveUnsortedEntriesAreSortedAndCut", true,
            highScoresFile({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7}, {"h", 8},
                {"i", 9}, {"j", 10}, {"k", 11}, {"l", 12}}),
            {"1 | Ann | 40,000", "2 | l | 12", "3 | k | 11", "4 | j | 10", "5 | i | 9", "6 | h | 8"},
            {{"Ann", 40000}, {"l", 12}, {"k", 11}, {"j", 10}, {"i", 9}, {"h", 8}, {"g", 7}, {"f", 6}, {"e", 5},
                {"d", 4}}}),
    CaseName());

TEST_F(ScreenHighScoresTest, AFileThatCannotBeWrittenIsLoggedAndTheGameGoesOn)
{
    // A file placed inside a folder named highscores.sav turns the save path into a directory that
    // cannot be written as a file. writeFile takes a path relative to the workspace root, hence
    // the relative().
    harness.workspace().writeFile(
        std::filesystem::relative(harness.saveFolder() + "highscores.sav/in-the-way", harness.workspace().root())
            .string(),
        "");
    startAtTheMainMenu();
    openAfterAGame("Ann", 40000);
    EXPECT_EQ(shownRows(), defaultsWithAnn);
    // A failed save must not end the application.
    EXPECT_TRUE(harness.exitCodes().empty());
    const std::vector<std::string> log = harness.logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
        [](const std::string& line) { return line.find("Unable to save high scores: ") != std::string::npos; }));
    EXPECT_FALSE(std::any_of(log.begin(), log.end(),
        [](const std::string& line) { return line.rfind("The game could not be saved to ", 0) == 0; }))
        << "only logged, no message box";
    // After the failed save the screen still answers its buttons.
    harness.click(mainMenuButtonX, highScoreButtonsY);
    EXPECT_TRUE(shows("splash"));
}

struct RankCase {
    std::string name;
    int score;
    std::string title;
};
void PrintTo(const RankCase& c, std::ostream* out) { *out << c.name; }

class RankTitleTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankTitleTest, NamesTheBandTheScoreIsIn)
{
    EXPECT_EQ(ScreenHighScores::rankTitle(GetParam().score), GetParam().title);
}

// Each band's upper bound is included. Up to 30,000, negatives too, is the lowest band. Then come
// steps of 10,000 up to 100,000, except that 60,001 to 80,000 is a single band. Anything above
// 100,000 is "audiophile".
INSTANTIATE_TEST_SUITE_P(Bands, RankTitleTest,
    ::testing::Values(RankCase{"Negative", -5, "bootleg bomber"}, RankCase{"Zero", 0, "bootleg bomber"},
        RankCase{"Top30000", 30000, "bootleg bomber"}, RankCase{"Bottom30001", 30001, "acetate amateur"},
        RankCase{"Top40000", 40000, "acetate amateur"}, RankCase{"Bottom40001", 40001, "disc jockey"},
        RankCase{"Top50000", 50000, "disc jockey"}, RankCase{"Bottom50001", 50001, "vinyl vulture"},
        RankCase{"Top60000", 60000, "vinyl vulture"}, RankCase{"Bottom60001", 60001, "hi-fi hero"},
        RankCase{"Middle70000", 70000, "hi-fi hero"}, RankCase{"Top80000", 80000, "hi-fi hero"},
        RankCase{"Bottom80001", 80001, "crate digger"}, RankCase{"Top90000", 90000, "crate digger"},
        RankCase{"Bottom90001", 90001, "analog ace"}, RankCase{"Top100000", 100000, "analog ace"},
        RankCase{"Bottom100001", 100001, "audiophile"}, RankCase{"Millions", 1234567, "audiophile"}),
    CaseName());

struct ThousandsCase {
    std::string name;
    int number;
    std::string text;
};
void PrintTo(const ThousandsCase& c, std::ostream* out) { *out << c.name; }

class FormatThousandsTest : public ::testing::TestWithParam<ThousandsCase> {};

TEST_P(FormatThousandsTest, PutsACommaBeforeEachGroupOfThreeDigits)
{
    EXPECT_EQ(ScreenHighScores::formatThousands(GetParam().number), GetParam().text);
}

// INT_MIN is covered because its magnitude does not fit in an int, yet its text must still carry
// every comma.
INSTANTIATE_TEST_SUITE_P(Numbers, FormatThousandsTest,
    ::testing::Values(ThousandsCase{"Zero", 0, "0"}, ThousandsCase{"ThreeDigits", 999, "999"},
        ThousandsCase{"FourDigits", 1000, "1,000"}, ThousandsCase{"SixDigits", 100000, "100,000"},
        ThousandsCase{"SevenDigits", 1234567, "1,234,567"}, ThousandsCase{"Largest", INT_MAX, "2,147,483,647"},
        ThousandsCase{"NegativeThreeDigits", -123, "-123"}, ThousandsCase{"NegativeFourDigits", -1234, "-1,234"},
        ThousandsCase{"Smallest", INT_MIN, "-2,147,483,648"}),
    CaseName());

}
