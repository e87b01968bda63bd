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
// highscores.sav and shows the first six rows. After a game it enters the
// finished game's score, writes the file back, shows the entry's rows in
// red and the score with a rank title, and offers to play again. Otherwise
// it only shows the table (nothing is entered or written), and beside it
// the score so far of a kept game when it is given one. A file that cannot
// be read leaves the default table on screen and the file as it was; a
// file that cannot be written is logged and the game goes on.
class ScreenHighScores : public Screen {
public:
    // After a game, its player's name and score; otherwise a kept game's
    // player and score so far, or no name for none. The level is the
    // game's; the table does not show it.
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
    // The rows of the entry just made, when there is one, are red.
    void showTable(const std::string& name, int score, bool entered);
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
