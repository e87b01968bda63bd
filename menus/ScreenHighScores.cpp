/*
 * Builds the high-score screen. The table is read through the player state, and a score is
 * inserted and written back only when the screen follows a game. Labels for up to six rows are
 * then laid out from named properties. Load and save errors of type std::runtime_error go to the
 * main log, and the screen shows whatever the table holds. Labels live in four owning vectors for
 * the screen's lifetime. The two buttons are added to the engine in placeButtons and taken back in
 * the destructor. formatThousands and rankTitle are static and need no screen.
 */
#include "menus/ScreenHighScores.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "menus/MainMenuButton.h"
#include "state/PlayerState.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::size_t shownRows = 6;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t red = 0xFFFF0000;

// The comparison is strictly greater: 90000 fails both 100000 and 90000 but passes 80000, so it
// earns crate digger.
struct RankBand {
    int above;
    const char* title;
};

// Highest band first: a score above `above` earns the title.
const RankBand rankBands[] = {{100000, "audiophile"}, {90000, "analog ace"}, {80000, "crate digger"},
    {60000, "hi-fi hero"}, {50000, "vinyl vulture"}, {40000, "disc jockey"}, {30000, "acetate amateur"}};

}

ScreenHighScores::ScreenHighScores(Roles<MenuFlow> roles, Engine* engine, PlayerState* player,
    const std::string& name, int score, int, bool fromGame)
    : Screen(roles, engine, player)
    , menuFlow(roles.get<MenuFlow>())
    , mainMenuButton(std::make_unique<MainMenuButton>(engine, "button_mainMenu_mainMenu", [this] { onMainMenu(); }))
    , playAgainButton(
          std::make_unique<MainMenuButton>(engine, "button_mainMenu_playAgain", [this] { onPlayAgain(); }))
{
    // Loading comes first, so the new entry joins the rows read from the file before the table is
    // written back.
    loadHighScores();
    if (fromGame)
        addScore(name, score);
    background = engine->addSpriteByKey("highScoresBackground");
    background->setZ(propertyInt("z_background") + 1);
    font = engine->addFontByKey("font_score");
    // The font must exist before showTable and showYourScore, because addLabel makes every label
    // with it.
    showTable(name, score, fromGame);
    // With a name given, a kept game's score so far is shown even though nothing was entered.
    if (fromGame || !name.empty())
        showYourScore(score);
    placeButtons(fromGame);
}

ScreenHighScores::~ScreenHighScores()
{
    // The buttons are this screen's: the engine only lets go of them.
    engine->removeControl(playAgainButton.get(), true);
    engine->removeControl(mainMenuButton.get(), true);
    engine->removeSprite(background);
}

void ScreenHighScores::placeButtons(bool fromGame)
{
    const int z = propertyInt("z_highScores");
    mainMenuButton->setZ(z);
    mainMenuButton->setPosition(propertyFloat("button_mainMenu_x"), propertyFloat("button_mainMenu_y"));
    playAgainButton->setZ(z);
    playAgainButton->setPosition(propertyFloat("button_playAgain_x"), propertyFloat("button_playAgain_y"));
    engine->addControl(mainMenuButton.get());
    engine->addControl(playAgainButton.get());
    // A hidden play-again button is still placed and added; the mouse handlers check isVisible
    // before passing it input.
    if (!fromGame)
        playAgainButton->hide();
}

void ScreenHighScores::loadHighScores()
{
    try {
        player->loadHighScores(table);
    } catch (const std::runtime_error& error) {
        mainLog().write(error.what());
    }
}

void ScreenHighScores::saveHighScores()
{
    try {
        player->saveHighScores(table);
    } catch (const std::runtime_error& error) {
        mainLog().write(error.what());
    }
}

void ScreenHighScores::addScore(const std::string& name, int score)
{
    table.insert(name, score);
    saveHighScores();
}

// The first six rows, or fewer when the file held fewer.
void ScreenHighScores::showTable(const std::string& name, int score, bool entered)
{
    const float spacing = propertyFloat("highScoreNameLabel_spacing_y");
    const std::size_t rows = std::min(shownRows, table.size());
    for (std::size_t row = 0; row < rows; ++row) {
        const float y = propertyFloat("highScoreNameLabel_y") + static_cast<float>(row) * spacing;
        // Any row whose name and score both match is red. An older row with the same name and
        // score is therefore red as well.
        const bool given = entered && table.nameAt(row) == name && table.scoreAt(row) == score;
        const std::uint32_t colour = given ? red : white;
        addLabel(places, std::to_string(row + 1), propertyFloat("highScorePlaceLabel_x"), y, colour);
        Label& scoreLabel =
            addLabel(scores, formatThousands(table.scoreAt(row)), propertyFloat("highScoreScoreLabel_x"), y, colour);
        scoreLabel.setWrapWidth(static_cast<int>(propertyFloat("highScoreScoreLabel_width")));
        scoreLabel.setRightAligned();
        Label& nameLabel = addLabel(names, "", propertyFloat("highScoreNameLabel_x"), y, colour);
        // The name is fitted to the room left of the right-aligned score text, which is why the
        // score label is made first.
        nameLabel.setTextWithin(table.nameAt(row), nameRoom(scoreLabel));
    }
}

// A name may take the row up to a gap before its score.
int ScreenHighScores::nameRoom(const Label& scoreLabel) const
{
    // Worked: score x 500, width 200 and text 60 wide give a left edge of 640. With name x 100 and
    // gap 20, the name gets 520 pixels.
    const float scoreLeft = propertyFloat("highScoreScoreLabel_x") + propertyFloat("highScoreScoreLabel_width")
        - static_cast<float>(scoreLabel.textWidth());
    return static_cast<int>(scoreLeft - propertyFloat("highScoreNameLabel_x") - propertyFloat("highScoreName_gap"));
}

// The four lines of the block end at one right edge.
void ScreenHighScores::showYourScore(int score)
{
    const float x = propertyFloat("highScoreStats_x");
    const float top = propertyFloat("highScoreStats_y");
    const float spacing = propertyFloat("highScoreNameLabel_spacing_y");
    const std::string lines[] = {"YOUR SCORE", formatThousands(score), "YOUR RANK", rankTitle(score)};
    // The first line sits half a spacing below top, and each later line one spacing lower.
    float lineY = top + spacing / 2;
    for (const std::string& text : lines) {
        Label& label = addLabel(yourScore, text, x, lineY, white);
        label.setWrapWidth(propertyInt("highScoreStats_width"));
        label.setRightAligned();
        lineY += spacing;
    }
}

Label& ScreenHighScores::addLabel(std::vector<std::unique_ptr<Label>>& list, const std::string& text, float x,
    float y, std::uint32_t colour)
{
    auto label = std::make_unique<Label>(engine, font, colour);
    label->setText(text);
    label->setPosition(x, y);
    label->setZ(propertyInt("z_highScores"));
    list.push_back(std::move(label));
    // The returned reference stays valid as the vector grows, because the Label lives on the heap
    // behind its unique_ptr.
    return *list.back();
}

// Play again is only offered after a game: hidden, it takes nothing.
bool ScreenHighScores::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    const bool mainMenuTaken = mainMenuButton->onMouseDown(mouse.x, mouse.y);
    // The main-menu result is computed in its own statement, so both buttons see the press. Play
    // again sees it only when visible.
    const bool playAgainTaken = playAgainButton->isVisible() && playAgainButton->onMouseDown(mouse.x, mouse.y);
    return mainMenuTaken || playAgainTaken;
}

void ScreenHighScores::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    // Play again gets the release only when main menu did not take it.
    if (!mainMenuButton->onMouseUp(mouse.x, mouse.y) && playAgainButton->isVisible())
        playAgainButton->onMouseUp(mouse.x, mouse.y);
}

void ScreenHighScores::onMainMenu()
{
    menuFlow.showSplash();
    menuFlow.closeHighScores();
}

void ScreenHighScores::onPlayAgain()
{
    // Playing starts first, then the table closes.
    menuFlow.startPlaying();
    menuFlow.closeHighScores();
}

int ScreenHighScores::onKey(int code)
{
    // The base result is returned whatever the quit key does.
    const int handled = Screen::onKey(code);
    // Q quits only when the cheat_keys property is 1.
    if ((code == 'Q' || code == 'q') && propertyInt("cheat_keys") == 1)
        menuFlow.quit();
    return handled;
}

std::string ScreenHighScores::formatThousands(int number)
{
    const std::string text = std::to_string(number);
    // A minus sign stays in front of the digits.
    const std::size_t firstDigit = number < 0 ? 1 : 0;
    std::string formatted = text;
    // Worked: -1234567 has text size 8 and firstDigit 1. Commas go in at 5, then at 2, giving
    // -1,234,567. Inserting from the right leaves the lower indices of text valid for formatted.
    for (std::size_t end = text.size(); end > firstDigit + 3; end -= 3)
        formatted.insert(end - 3, ",");
    return formatted;
}

std::string ScreenHighScores::rankTitle(int score)
{
    for (const RankBand& band : rankBands) {
        if (score > band.above)
            return band.title;
    }
    // Any score of 30000 or less, including zero and negatives.
    return "bootleg bomber";
}
