#pragma once

#include "game/play/GameLog.h"

#include <memory>
#include <string>

class Button;
class CrateShelf;
class DragAndDrop;
class FallingRecords;
class ItemPool;
class LevelMusic;
class RecordColumns;
class ScoreCard;
class TutorialPopups;
struct Board;

// How a level ends and what comes after it. Once every crate is full the
// level is complete; when the falling records or the pool items run out it
// ends: the music fades, the level is logged, the crates' covers join the
// collection, the score card opens and the crates empty into it one by one;
// then the inventory screen or the next level. A game ends when a record
// shatters above the top of the screen.
class LevelEnd {
public:
    // The pause button goes with the level's end; the lessons with the
    // game's.
    LevelEnd(Board& board, Button& pauseButton, CrateShelf& crates, RecordColumns& columns, ItemPool& items,
        DragAndDrop& drag, FallingRecords& records, LevelMusic& music, TutorialPopups& lessons);
    ~LevelEnd();
    LevelEnd(const LevelEnd&) = delete;
    LevelEnd& operator=(const LevelEnd&) = delete;

    // After every record replacement and on its timer.
    void checkLevelEnd();
    // An unlock reached while the card counts is announced first.
    void afterLevel(bool advance, bool unlocked);
    // False when a bonus round was started in place of the next level.
    bool advanceLevel(bool skip);
    // A developer key: the score card at once, the next step after it slid in.
    void endLevelNow();
    // What the guide and the lessons had still to say of the level goes:
    // his page on the game's end is the one to read. The game cannot be
    // paused any more.
    void gameOver();
    // The game was lost in the level of singles: it is over here too,
    // without a second game-over page, and the next level starts a new game.
    void markGameOver();
    // The play-test log of a new game, for the current profile.
    void startGameLog();
    // A cover of an emptied crate has reached the score card.
    void onCrateRecordCounted();
    void hideScoreCard();
    void deleteScoreCard();
    ScoreCard* getScoreCard() const { return scoreCard.get(); }

private:
    void openScoreCard();
    // The level's covers join the collection and are saved at once.
    void addCratesToInventory();
    void emptyCrates();
    void announceUnlock();
    void logLevel();
    // The guide says the text of the string key.
    void say(const std::string& key);

    Board& board;
    Button& pauseButton;
    CrateShelf& crates;
    RecordColumns& columns;
    ItemPool& items;
    DragAndDrop& drag;
    FallingRecords& records;
    LevelMusic& music;
    TutorialPopups& lessons;
    GameLog gameLog;
    // The score card reported a newly reached unlock goal.
    bool unlockPending = false;
    std::unique_ptr<ScoreCard> scoreCard;
};
