#pragma once

#include "game/play/PausedSign.h"
#include "game/play/ScreenCover.h"

#include <memory>
#include <string>
#include <vector>

class Cover;
class Crate;
class SoundSample;
class TextSprite;

// The bonus round played after some levels: sixteen album covers, eight
// pictures twice, lie face down on a 4 x 4 grid. The player turns two at a
// time; a pair of the same picture scores and leaves the grid, a wrong pair
// turns back and lets the timer record on the right drop further. Clearing
// the grid wins a prize item for the next level; the timer record reaching
// the floor loses the round.
class ScreenMemory : public ScreenCover {
public:
    // What a round awards the next level.
    enum Prize {
        noPrize = 0,
        goldPrize = 1,
        platinumPrize = 2,
        clocksPrize = 3,
        platinumCleanerPrize = 4,
        cleanersPrize = 5,
        turntablesPrize = 6,
    };

    static constexpr int gridSize = 4;

    // The covers' genres are those of the game's crates.
    ScreenMemory(Roles<PlayingHost, GameFlow, MenuFlow> roles, Engine* engine, PlayerState* player,
        const std::vector<Crate*>& crates);
    // Pending flips and removals go with the round.
    ~ScreenMemory() override;

    // A face-down cover is turned; the second of a pair is judged at once.
    // While paused, only the paused sign's resume button is pressed.
    bool onMouseDown() override;
    void onMouseUp() override;
    // The playing screens' keys; with cheat_keys, L wins the round.
    int onKey(int code) override;
    void show() override;
    void hide() override;
    // Esc pauses and resumes the round itself, the covers face down
    // meanwhile and each turned back as it lay. Once the round is ending
    // there is nothing to pause.
    void togglePause() override;
    // Paused, the round shows that it is, and how to go on.
    void pause() override;
    void resume() override;
    // The guide speaks from the corner under the guesses, clear of the
    // grid and the timer record.
    std::string guidePlace(bool lesson) const override;
    void updateRecords() override;
    // The timer record falls toward its drop target and, at the floor,
    // shatters and loses the round.
    void updateTimerRecord();

    // Once: the round ends a moment later, with a prize when won.
    void endRound(bool won);
    // The prize for a draw of 1 to 6: one whose item is not unlocked yet
    // gives way to a lesser one.
    static int prizeFor(int drawn);

    Record* getTimerRecord() const { return timerRecord; }
    int getDropTarget() const { return dropTarget; }
    int getGuessesLeft() const { return guessesLeft; }
    const TextSprite& getGuessesText() const { return *guessesText; }
    bool isEnding() const { return ending; }

private:
    void dealCovers(const std::vector<Crate*>& crates);
    void createTimerRecord();
    // The round's tip, which the guide gives at once.
    void offerTip();
    void checkPair();
    void removeCover(Cover* cover);
    void shatterTimerRecord();
    void onRoundEnd(bool won);
    // The guide's page of the ending, with the prize's name in it.
    void announce(bool won, int prize);
    SoundSample* loadSample(const std::string& key);

    Cover* firstCover = nullptr;
    Cover* secondCover = nullptr;
    // Also in the falling list, which owns it.
    Record* timerRecord = nullptr;
    int dropTarget = 0;
    int guessesLeft = 0;
    TextSprite* guessesText = nullptr;
    SoundSample* matchSample = nullptr;
    SoundSample* firstFlipSample = nullptr;
    SoundSample* secondFlipSample = nullptr;
    bool ending = false;
    PausedSign pausedSign;
};
