#pragma once

#include "engine/PendingTimers.h"
#include "game/play/GameLog.h"

#include <deque>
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
// then the inventory screen or the next level. Each unlock goal the count
// reaches is announced on the card, and the guide tells of it a while later
// over whatever screen of the game follows; never over the main menu, nor in
// another game. A game ends when a record shatters above the top of the
// screen.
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
    // The unlocks reached while the card counted are announced first.
    void afterLevel(bool advance, bool unlocked);
    // False when a bonus round was started in place of the next level.
    bool advanceLevel(bool skip);
    // A developer key: the level and the count - 1 after it are passed
    // over, and the next one starts at once.
    void skipLevels(int count);
    // A developer key: the score card at once, the next step after it slid in.
    void endLevelNow();
    // What the guide and the lessons had still to say of the level goes:
    // his page on the game's end is the one to read. The game cannot be
    // paused any more.
    void gameOver();
    // The game was lost in the level of singles: it is over here too,
    // without a second game-over page, and the next level starts a new game.
    // The game's log tells its end.
    void markGameOver();
    // The play-test log of a new game, for the current profile.
    void startGameLog();
    // A cover of an emptied crate has reached the score card.
    void onCrateRecordCounted();
    // The player left the game for the main menu: the guide's words on the
    // unlocks wait, each keeping the time it had left, until the game shows
    // again.
    void holdUnlockTips();
    void resumeUnlockTips();
    // A new game, perhaps another profile's: the last game's unlocks are not
    // told in it.
    void dropUnlockTips();
    void hideScoreCard();
    void deleteScoreCard();
    ScoreCard* getScoreCard() const { return scoreCard.get(); }

private:
    // The level's records, boxes and drag go, and the level number moves on.
    void leaveForNextLevel();
    void startNextLevelNow();
    void openScoreCard();
    // The level's covers join the collection and are saved at once.
    void addCratesToInventory();
    void emptyCrates();
    // The card has reached a stage it has not announced.
    bool unlockPending() const;
    void setGameOver();
    void announceUnlock();
    void tellUnlockLater(const std::string& tipKey);
    void tellNextUnlock();
    // The level of singles goes before the guide's time comes.
    void tellUnlocksNow();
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
    std::unique_ptr<ScoreCard> scoreCard;
    // The last unlock stage the card announced, or the one it started at.
    int announcedStage = 0;
    // The guide's words on announced unlocks, told in order. Their timers
    // are the engine's: they go on while the level hides for the inventory
    // screen, and after the card has gone; they wait while the game is left
    // for the main menu.
    std::deque<std::string> untoldUnlocks;
    PendingTimers unlockTimers;
};
