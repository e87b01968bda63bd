#pragma once

#include "shell/Roles.h"
#include "shell/Screen.h"
#include "state/HighScores.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BitmapFont;
class Label;
class MainMenuButton;

// The table of the best scores. Each time it is made it reads
// highscores.sav, enters the score it was given (also the empty name with 0
// from the main menu), writes the file back and shows the first six rows,
// the given entry's rows in red. After a game it also shows the player's
// score with a rank title and offers to play again. A file that cannot be read leaves the default
// table on screen and the file as it was; a file that cannot be written is
// logged and the game goes on.
class ScreenHighScores : public Screen {
public:
    // The level is the finished game's; the table does not show it.
    ScreenHighScores(Roles<MenuFlow> roles, Engine* engine, PlayerState* player, const std::string& name,
        int score, int level, bool fromGame);
    ~ScreenHighScores() override;

    bool onMouseDown() override;
    void onMouseUp() override;
    int onKey(int code) override;

    void onMainMenu();
    void onPlayAgain();

    // "1,234,567": a comma before every group of three digits from the right.
    static std::string formatThousands(int number);
    // What a score makes of the player, from "bootleg bomber" to "audiophile".
    static std::string rankTitle(int score);

private:
    void loadHighScores();
    void saveHighScores();
    void addScore(const std::string& name, int score);
    void showTable(const std::string& name, int score);
    int nameRoom(const Label& scoreLabel) const;
    void showYourScore(int score);
    void placeButtons(bool fromGame);
    // A label in the score font at z_highScores, kept in the list.
    Label& addLabel(std::vector<std::unique_ptr<Label>>& list, const std::string& text, float x, float y,
        std::uint32_t colour);

    MenuFlow& menuFlow;
    HighScores table;
    std::unique_ptr<MainMenuButton> mainMenuButton;
    std::unique_ptr<MainMenuButton> playAgainButton;
    std::vector<std::unique_ptr<Label>> places;
    std::vector<std::unique_ptr<Label>> names;
    std::vector<std::unique_ptr<Label>> scores;
    std::vector<std::unique_ptr<Label>> yourScore;
    Sprite* background = nullptr;
    BitmapFont* font = nullptr;
};
