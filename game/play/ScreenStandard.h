#pragma once

#include "engine/TFunctor.h"
#include "engine/ui/LightBars.h"
#include "engine/ui/StarBursts.h"
#include "game/pieces/Stereo.h"
#include "game/play/Board.h"
#include "game/play/CrateShelf.h"
#include "game/play/DragAndDrop.h"
#include "game/play/FallingRecords.h"
#include "game/play/ItemPool.h"
#include "game/play/LevelEnd.h"
#include "game/play/LevelIntro.h"
#include "game/play/LevelMusic.h"
#include "game/play/LevelSounds.h"
#include "game/play/LevelState.h"
#include "game/play/RareCatch.h"
#include "game/play/RecordColumns.h"
#include "game/play/ScreenCover.h"
#include "game/play/TutorialPopups.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Button;
class Crate;
class Fadeable;

// The level screen: three record columns with a box at the foot of each,
// the pool of items, the genre crates, the stereo and its speakers, the
// light bars, the score, the shuffle and pause buttons and the level-intro
// texts. It joins the parts of a level, each in a class of its own: the
// pool and its deal (ItemPool), the columns' boxes and broken piles
// (RecordColumns), the falling records and their catches (FallingRecords),
// the player's hand (DragAndDrop), the crates (CrateShelf), the rare catch
// (RareCatch), the level's end (LevelEnd), the lessons (TutorialPopups), the
// intro (LevelIntro) and the music (LevelMusic). The screen sets a level up,
// routes the player's input, shows, hides and fades all of it, and leaves
// the level. Every timer of the level is one of the screen's: they wait
// while it is hidden and stop when the level is left.
class ScreenStandard : public ScreenCover {
public:
    static constexpr int singlesMode = LevelState::singlesMode;

    // Mode 0 is the normal game; 3 the bonus level of singles; 1 and 2 mix.
    ScreenStandard(
        Roles<PlayingHost, GameFlow, MenuFlow, AlbumCovers> roles, Engine* engine, PlayerState* player, int mode = 0);
    ~ScreenStandard() override;

    // Screen.
    void onMouseMove(int x, int y) override;
    bool onMouseDown() override;
    void onMouseUp() override;
    int onKey(int code) override;
    void update(float milliseconds) override;
    // Hidden, nothing of the level shows and the rare catch's celebration
    // is over.
    void show() override;
    void hide() override;
    // The stars in flight go too: nothing of the level stands over the
    // pause menu.
    void pause() override;
    // Held while the guide speaks; a level intro waiting for the release
    // starts then. After the game's end the release leads on to the high
    // scores.
    void setHeld(bool held) override;
    void fadeIn() override;
    void fadeOut() override;
    void fadeInWith(std::function<void()> callback);
    bool isPastLevel1() const override;
    bool isPastLevel2() const override;
    // The guide stands beside the chutes, clear of the boxes, the pool and
    // the score card; his bubble goes up to the chutes' top once a box
    // stands high. For an item's lesson he stands in the chutes behind the
    // boxes, clear of the crates and the item's note.
    std::string guidePlace(bool lesson) const override;
    void updateRecords() override;

    // What the application asks of the level.
    bool canPause() const;
    // The last level's leftovers go, the crates are prepared and the level's
    // covers are loaded; the application then starts the level.
    void resetForLevel(int prize);
    // Throws InitException "unable to initialize level." when the pool or
    // the records cannot be made.
    void startLevel(int prize);
    RecordHolder* dealItem(bool single, int kind, bool playSound, bool uniqueAgainstAll, bool uniqueAgainstFourth);
    void shuffleCovers();
    void spinRecords();
    void rotateRecords();
    void checkLevelEnd();
    // False when a bonus round was started in place of the next level.
    bool advanceLevel(bool skip);
    // The game was lost in the level of singles: it is over here too,
    // without a second game-over page, and the next level starts a new game.
    void markGameOver();
    // A new game from the first level: nothing of the last game is left,
    // the multiplier is 1 and the deck empty.
    void resetGame();
    // The level is left for good (for the high scores, the next level or a
    // new game): it is no longer checked for its end, every timer it
    // started stops and what it put up for a while goes.
    void leaveLevel();
    // The player leaves the running level for the main menu: it stops
    // where it stands, its timers (and the guide's words on the last
    // level's unlocks) wait until it shows again, its lessons and what it
    // put up for a while go, and the next Play brings it back.
    void leaveForMainMenu();
    // A level left for the main menu waits to come back (the game is not
    // over).
    bool hasLevelToComeBackTo() const { return leftForMainMenu && !level.gameOver; }
    // The level left comes back as it was, its crates, covers, piles and
    // items in place: its intro again, then play.
    void comeBackToLevel();
    void hideScoreCard();
    void deleteScoreCard();
    // The rare overlay has gone: tips come again and the records move.
    void resumeAfterRareCatch();
    // False while the rare overlay is up: ordinary tips wait.
    bool isReadyForTip() const;
    void cancelLevelIntro();
    void stopMusic();
    void removeTutorialPopup();
    // The held item goes back to the pool.
    void releaseDrag();
    int getLevel() const { return level.number; }
    bool isGameOver() const { return level.gameOver; }
    // The bonus level of singles, which deals singles only.
    bool isSinglesLevel() const { return level.isSinglesLevel(); }
    // Set once the player has left for the main menu, cleared when he
    // plays again: a press on the guide's OK button meanwhile reaches this
    // screen too, releasing it.
    void setPassGuideClick(bool pass) { passGuideClick = pass; }
    bool passesGuideClick() const { return passGuideClick; }
    const std::vector<Crate*>& crates() const { return shelf.crates(); }

    // The level's parts, as the scripted player and the tests look at them.
    const LevelState& getLevelState() const { return level; }
    const Stereo& getStereo() const { return stereo; }
    ItemPool& getItemPool() { return items; }
    RecordColumns& getColumns() { return columns; }
    FallingRecords& getRecords() { return records; }
    const FallingRecords& getRecords() const { return records; }
    const DragAndDrop& getDragAndDrop() const { return hand; }
    const LevelEnd& getLevelEnd() const { return ending; }
    const RareCatch& getRareCatch() const { return rare; }
    CrateShelf& getCrateShelf() { return shelf; }
    LevelMusic& getMusic() { return music; }

private:
    static std::unique_ptr<Button> makeButton(Engine* engine, const std::string& key, TFunctor* click);
    void onShuffleClicked(int);
    void onPauseClicked(int);
    void rebuildColumns();
    void showLevelIntro();
    void onIntroEnd();
    // Paused, nothing of the level is there to take; held while the guide
    // speaks, only a lesson's pop-up goes on.
    bool takesMouse() const;
    // After the game's end: to the high-score table, once; the guide's
    // pages of the game go with it.
    void leaveForHighScores();
    void closeGuidePage();
    // Not checked for its end, no intro waiting, and nothing of it up for
    // a while: its rare catch, messages, stars and lessons.
    void stopLevel();
    void skipLevels(int count);
    std::vector<Fadeable*> collectFadeables() const;

    // Made in the order the screen has always built them: drawing order,
    // sound order and timer order follow it.
    LevelState level;
    Stereo stereo;
    LightBars lightBars;
    LevelMusic music;
    LevelSounds sounds;
    Board board;
    std::unique_ptr<TFunctor> shuffleClick;
    std::unique_ptr<TFunctor> pauseClick;
    std::unique_ptr<Button> shuffleButton;
    std::unique_ptr<Button> pauseButton;
    CrateShelf shelf;
    LevelIntro intro;
    StarBursts bursts;
    RecordColumns columns;
    ItemPool items;
    TutorialPopups lessons;
    DragAndDrop hand;
    FallingRecords records;
    RareCatch rare;
    LevelEnd ending;
    // A level intro waits for the screen to be released.
    bool introDeferred = false;
    bool passGuideClick = false;
    // The running level was left for the main menu: the next Play brings
    // it back.
    bool leftForMainMenu = false;
};
