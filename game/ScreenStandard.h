#pragma once

#include "engine/ui/LightBars.h"
#include "engine/ui/StarBursts.h"
#include "game/ClockHost.h"
#include "game/FloatingMessages.h"
#include "game/DealContext.h"
#include "game/GameLog.h"
#include "game/LevelStats.h"
#include "game/ScreenCover.h"
#include "game/Stereo.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BitmapFont;
class Cover;
class CoverBox;
class Button;
class Crate;
class MusicStream;
class SoundSample;
class TextSprite;

// The level screen: three record columns with a box at the foot of each,
// the pool of items, the genre crates, the stereo and its speakers, the
// light bars, the score, the shuffle and pause buttons and the level-intro
// texts. It deals the pool, moves the falling records, catches and shatters
// them, takes the player's drags and drops, and runs a level from its intro
// to its score card, and a game to its end. Every timer of the level is one
// of the screen's: they wait while it is hidden and stop when the level is
// left.
class ScreenStandard : public ScreenCover, public ClockHost, public DealContext {
public:
    static constexpr int slotCount = 15;
    static constexpr int slotColumns = 3;
    static constexpr int slotRows = 5;
    static constexpr int singlesMode = 3;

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
    // stands high.
    std::string guidePlace(bool lesson) const override;
    bool canPause() const;

    // Layout.
    static platform::Point coverPoolSlotPosition(int column, int row, bool half);
    static platform::Point randomCoverPoolPosition(int height, int width);
    void restackCovers();
    void layoutCrates();
    void createBoxes(int boxMode);
    void positionBox(int index, int column, bool half);
    void rebuildColumns();
    void resetColumn(int columnX, int columnIndex);
    void addCrate(int genre, int levelIndex);
    void markBrokenRecord(Sprite* marker);
    bool hasGenreIcon(int genre) const;
    const std::vector<Crate*>& crates() const { return crateList; }
    void deleteCrates();
    void deleteBoxes();
    void removeMarkers();
    void removeColumnMarkers(int columnX);
    void emptyBoxes();
    bool isInBox(const RecordHolder* holder) const;
    void prepareCrates();
    int pickNewCrateGenre() const;

    // Level set-up and the pool.
    void resetForLevel(int prize);
    // Throws InitException "unable to initialize level." when the pool or
    // the records cannot be made.
    void startLevel(int prize);
    void fillPool(int fillMode, int prize);
    RecordHolder* dealItem(bool single, int kind, bool playSound, bool uniqueAgainstAll, bool uniqueAgainstFourth);
    bool powerupLimitReached() const;
    platform::Point nearestFreeSlot(RecordHolder* item);
    bool removeFromSlots(const RecordHolder* holder);
    void clearCovers();
    Record* recordAt(int x, int y) const;
    void hideHalos();
    void moveToBack(RecordHolder* holder);
    bool removeFromBoxes(RecordHolder* holder);
    bool startDrag(RecordHolder* holder);
    void switchDrag(RecordHolder* holder);
    void discardHolder(RecordHolder* holder);
    void returnToPool(RecordHolder* item);
    void shuffleCovers();
    void slideInPool();

    // Falling records.
    void updateRecords() override;
    void recordSpeed(Record& record) const;
    bool isAboveCoverBox(int boxIndex) const;
    void createRecords(int singleColumns, int prize);
    Record* replaceRecord(Record* old);
    void shatterRecord(Record* record);
    void lowerCoverBox(int boxIndex);
    void spinRecords();
    void rotateRecords();
    void startClockSlowdown() override;
    void endClockSlowdown() override;
    void onClockExpired(CoverClock* clock) override;
    PendingTimers& clockTimers() override { return timers; }
    StarBursts& clockStars() override { return bursts; }
    void clickFallingRecord(int x, int y);
    // The record drops fast; with checkBonus, a record whose drop the call
    // starts, over its column's box holding a matching cover, scores by the
    // height of the drop.
    void dropBonus(Record* record, bool checkBonus);
    // Points times the stereo's multiplier.
    void addPoints(int points);

    // Special catches.
    // After every catch: the gold and platinum messages and clean-ups, the
    // light bars.
    void showSpecialRecordMessage(Record* record, int boxIndex);
    // The album joins the collection at once; the records stop while the
    // rare overlay is up.
    void catchRareRecord(RecordHolder* cover);
    // The rare overlay has gone: tips come again and the records move.
    void resumeAfterRareCatch();
    // False while the rare overlay is up: ordinary tips wait.
    bool isReadyForTip() const { return readyForTip; }

    // Dragging and dropping.
    void dropItem(int x, int y, bool byClick);
    bool dropOnCrate(RecordHolder* holder, bool atPointer);
    void autoCrate(RecordHolder* cover);
    void releaseDrag();
    void removeTutorialPopup();
    void cleanColumn(int columnX, int boxIndex);
    void cleanColumnPlatinum(int columnX, int boxIndex);

    // The level intro and the music.
    void showLevelIntro();
    void clearLevelIntro();
    void cancelLevelIntro();
    void selectGenreMusic(int genre);
    void playGenreMusic();
    void prepareLevelMusic();
    void stopSounds();
    void stopMusic();
    void fadeOutMusic();

    // The level's end, advancing and the game's end.
    void checkLevelEnd();
    void openScoreCard();
    void emptyCrates();
    void afterLevel(bool advance, bool unlocked);
    void announceUnlock();
    // False when a bonus round was started in place of the next level.
    bool advanceLevel(bool skip);
    void gameOver();
    // The game was lost in the level of singles: it is over here too,
    // without a second game-over page, and the next level starts a new game.
    void markGameOver();
    // A new game from the first level: nothing of the last game is left,
    // the multiplier is 1 and the deck empty.
    void resetGame();
    void hideScoreCard();
    void deleteScoreCard();
    void countFiled(const RecordHolder* holder);
    void onCrateRecordCounted(RecordHolder* holder);
    int getLevel() const { return level; }
    // The bonus level of singles, which deals singles only.
    bool isSinglesLevel() const { return mode == singlesMode; }
    // Set once the player has left for the main menu: a press on the
    // guide's OK button then reaches this screen too, releasing it.
    void setPassGuideClick(bool pass) { passGuideClick = pass; }
    bool passesGuideClick() const { return passGuideClick; }
    // The level is left (for the main menu, the high scores, the next
    // level or a new game): it is no longer checked for its end, every
    // timer it started stops and what it put up for a while goes.
    void leaveLevel();

    // DealContext.
    std::string customListId() const override;
    std::string recordToFindName() const override;

    // What the scripted player and the tests look at.
    const std::vector<CoverBox*>& getBoxes() const { return boxes; }
    const std::array<RecordHolder*, slotCount>& getSlots() const { return slots; }
    int shatterLine(int columnX) const;
    const LevelStats& getLevelStats() const { return levelStats; }
    const Stereo& getStereo() const { return stereo; }
    bool isPlaying() const { return playing; }
    bool isRunning() const { return running; }
    bool isGameOver() const { return gameOverSet; }
    bool isLevelComplete() const { return levelComplete; }
    bool isDragging() const { return dragging; }
    int getRecordsCaught() const { return recordsCaught; }
    int getRunningClocks() const { return runningClocks; }
    const std::vector<Sprite*>& getBrokenMarkers() const { return brokenMarkers; }
    const FloatingMessages& getFloatingMessages() const { return messages; }
    // The rare cover of a catch until its celebration ends, or null.
    const Cover* getCelebratedCover() const { return rareCover; }

private:
    struct EmptyColumn {
        float x;
        bool single;
    };

    void build();
    void onShuffleClicked(int);
    void onPauseClicked(int);
    void tickSeconds();
    void loadMusic();
    void loadSamples();
    SoundSample* loadSample(const std::string& key, const std::string& volumeKey);
    void makeIntroTexts();

    // The record tick's parts.
    void showDragTutorial();
    void moveOneRecord(Record* record, std::list<Record*>::iterator& next);
    // True when the record is done for this tick.
    bool testBox(Record* record, int boxIndex, float oldY, std::list<Record*>::iterator& next);
    void catchRecord(Record* record, RecordHolder* cover, int boxIndex);
    void catchOnTurntable(Record* record, RecordHolder* turntable, int boxIndex,
        std::list<Record*>::iterator& next);
    void pileBrokenRecord(Record* record, int lineBefore);
    void stopGenreMusicForScratch();
    void endClockSlowdowns();
    Record* makeRecord(bool single, bool allowRogue, bool forceGold, bool forcePlatinum, RecordHolder* preset);
    void waitForCover(float x, bool single);
    Record* placeNewRecord(float x, bool single);
    void refillEmptyColumns();
    void removeFromPoolList(RecordHolder* holder);
    RecordHolder* makeItem(bool single, int kind);
    bool repeatsTexture(const RecordHolder& item, bool uniqueAgainstAll, bool uniqueAgainstFourth) const;
    void onItemArrived(RecordHolder* item);
    // Whether the item's arrival would give a lesson the player has not had.
    bool needsLesson(RecordHolder& item);
    void giveLesson(RecordHolder* item);
    void giveWaitingLessons();
    void forgetWaitingLesson(const RecordHolder* item);
    bool anyRecordAboveBox() const;
    bool anyBoxRaised() const;
    void showItemTutorial(RecordHolder* item, const std::string& tip, const std::string& spriteKey,
        Sprite*& popup);
    void removePopup(Sprite*& popup);
    void removeDragTip();
    // A lesson's pop-up is up, waiting for the player to use its item.
    bool popupShowing() const;
    bool takesMouse() const;
    void closeGuidePage();
    // The player did what a tutorial pop-up asked: the guide goes on to his
    // next page, with his OK button.
    void carryOnSpeech();
    void clearGuidePageFlag();
    bool allBoxesFilled() const;
    void removeEffectSprite(Sprite* sprite);
    // A broken-record marker shows its blink image once it has one.
    static void showMarker(Sprite* marker);
    static void hideMarker(Sprite* marker);
    void hideLevelIntro();
    // After the game's end: to the high-score table, once.
    void leaveForHighScores();
    // The overlay and the cover go, and the records may move again.
    void finishRareCatch();
    void endDrag();
    bool pickable(RecordHolder* holder) const;
    void pickUp(RecordHolder* holder);
    int boxAt(int x, int y, const RecordHolder& item) const;
    void useCleaner(RecordHolder* cleaner, int boxIndex, RecordHolder* old);
    void removeAfterBlink(Sprite* sprite);
    void addRareToInventory(const Cover& cover);
    void showRareOverlay();
    void celebrateRareCover(Cover* cover);
    void endRareCelebration();
    void addCratesToInventory();
    void clearFallingRecords();
    void startIntroStep(std::uint32_t milliseconds, void (ScreenStandard::*step)());
    void introShowLevel();
    void introShowGenre();
    void introShowGo();
    void introEnd();
    void skipLevels(int count);
    void endLevelNow();
    void fillCratesForTesting();
    std::vector<Fadeable*> collectFadeables();
    int columnX(int column) const;
    // The guide says the text of the string key.
    void say(const std::string& key);

    int recordsCaught = 0;
    int recordsBroken = 0;
    int shattersThisLevel = 0;
    bool playing = true;
    int runningClocks = 0;
    std::map<int, int> shatterLines;
    Sprite* dragTip = nullptr;
    bool dragging = false;
    bool swallowNextRelease = false;
    std::vector<CoverBox*> boxes;
    AlbumCovers& albumCovers;
    int recordStartY = 0;
    int shatterLength = 0;
    std::vector<Crate*> crateList;
    int level = 1;
    int mode = 0;
    std::array<MusicStream*, 2> ingameMusic{};
    MusicStream* currentMusic = nullptr;
    MusicStream* genreMusic = nullptr;
    // The genre music the running clocks turned down, or null.
    MusicStream* slowedGenreMusic = nullptr;
    std::array<MusicStream*, 8> genreStreams{};
    int savedMusicVolume = 0;
    int savedGenreMusicVolume = 0;
    SoundSample* recordScratch = nullptr;
    SoundSample* recordClick = nullptr;
    SoundSample* recordMatch = nullptr;
    SoundSample* goldMatch = nullptr;
    SoundSample* needleDrop = nullptr;
    SoundSample* cardSound = nullptr;
    SoundSample* dropCover = nullptr;
    std::array<SoundSample*, 3> levelIntroSamples{};
    SoundSample* ticking = nullptr;
    SoundSample* clickClock = nullptr;
    SoundSample* clickCover = nullptr;
    BitmapFont* defaultFont = nullptr;
    Stereo stereo;
    bool autoCrateOn = false;
    std::unique_ptr<Button> shuffleButton;
    std::unique_ptr<Button> pauseButton;
    std::unique_ptr<TFunctor> shuffleClick;
    std::unique_ptr<TFunctor> pauseClick;
    LevelStats levelStats;
    std::array<RecordHolder*, slotCount> slots{};
    GameLog gameLog;
    std::vector<Sprite*> brokenMarkers;
    TextSprite* introNumber = nullptr;
    TextSprite* introName = nullptr;
    TextSprite* introGo = nullptr;
    Sprite* bigGenreIcon = nullptr;
    bool levelComplete = false;
    LightBars lightBars;
    bool showPoolItems = false;
    bool gameOverSet = false;
    bool dragTipPending = false;
    bool introDeferred = false;
    Sprite* tutorialPopup = nullptr;
    Sprite* clockTip = nullptr;
    Sprite* cleanerTip = nullptr;
    Sprite* turntableTip = nullptr;
    RecordHolder* tutorialCover = nullptr;
    // Items that arrived for their lesson while another lesson was up, in
    // order; and the level's tip, which came meanwhile.
    std::vector<RecordHolder*> waitingLessons;
    bool levelTipWaiting = false;
    float clickTipTime = 0;
    bool running = false;
    bool passGuideClick = false;
    // The pending step of the level intro.
    PendingTimers introSteps{timers};
    // The start of a genre's music after a turntable catch.
    PendingTimers genreMusicStart{timers};
    bool specialDealt = false;
    Sprite* introBackground = nullptr;
    bool unlockPending = false;
    // Columns whose record could not be made for want of a free cover.
    std::vector<EmptyColumn> emptyColumns;
    // Covers filed in the crates until they reach the score card; owned.
    std::list<RecordHolder*> filed;
    // The blinking of each broken-record marker, which goes with it.
    std::map<Sprite*, std::unique_ptr<PendingTimers>> blinkTimers;
    // Markers and cleaner effects that blink before they go.
    std::vector<Sprite*> leavingSprites;
    StarBursts bursts{timers};
    int ingameVolume = 100;
    int genreVolume = 100;
    FloatingMessages messages;
    bool readyForTip = true;
    Sprite* rareOverlay = nullptr;
    // Out of the pool from its catch on, so that no record is made for it and
    // no one picks it up; owned until its celebration ends.
    Cover* rareCover = nullptr;
    // The rare catch's steps, which go with the screen.
    PendingTimers rareTimers;
};
