#pragma once

#include "engine/PendingTimers.h"
#include "game/guide/TutorialManager.h"
#include "shell/Roles.h"
#include "shell/Screen.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

class RecordHolder;
class Record;
class Score;
class SoundSample;

// The common base of the playing screens: the background, the item pool
// (every record holder of the pool and the boxes), the falling records and
// the score. It shows, hides and freezes all of that as one and offers the
// small services the playing screens share.
class ScreenCover : public Screen {
public:
    ScreenCover(Roles<PlayingHost, GameFlow, MenuFlow> roles, Engine* engine, PlayerState* player,
        const std::string& backgroundKey);
    ~ScreenCover() override;

    int onKey(int code) override;
    void show() override;
    void hide() override;
    // Falling records hidden and pool items face down, so that nothing of
    // the level can be studied; resuming restores each item's face as it
    // was and pushes the timers back by the pause.
    void pause() override;
    void resume() override;
    // Esc: the in-game menu over the paused game, or the game on.
    virtual void togglePause();
    bool isGameScreen() const override;

    // One record-move tick.
    virtual void updateRecords() = 0;
    virtual bool isPastLevel1() const;
    virtual bool isPastLevel2() const;

    void tickScore();
    int getScore() const;
    void setScore(int value);

    // Deletes the record when it is still falling; logs either way.
    void cleanUpRecord(Record* record);
    // The clean-up of a shattered or caught record, 1 ms from now or after
    // recordShatter_length. Pending clean-ups go with their record.
    void scheduleRecordCleanUp(bool immediately, Record* record);
    // Unlinks and deletes the record, with its pending clean-ups.
    void deleteRecord(Record* record);
    // Every holder of the pool list is deleted.
    void deleteAllHolders();
    // The ready pool item (or empty holder) drawn on top at the point.
    RecordHolder* controlAt(int x, int y);
    // One step of a record by its speed times the factor; the y before it.
    float moveRecord(Record& record, float factor);

    const std::list<RecordHolder*>& poolHolders() const { return pool; }
    const std::list<Record*>& fallingRecords() const { return falling; }
    Score& getScoreLabel() const { return *score; }

protected:
    // The tutorial's tips, each given once per profile: true when the
    // guide was given a text.
    bool showTip(const std::string& key);
    bool tipShown(const std::string& key);

    void deleteAllRecords();

    PlayingHost& playingHost;
    GameFlow& gameFlow;
    MenuFlow& menuFlow;
    Sprite* background = nullptr;
    std::list<RecordHolder*> pool;
    std::list<Record*> falling;
    std::unique_ptr<Score> score;
    SoundSample* shatterSample = nullptr;
    TutorialManager tutorial;
    // Each pool item's face at the pause.
    std::map<RecordHolder*, bool> faceDownAtPause;

private:
    // Each record's pending clean-ups, which go with it.
    std::map<const Record*, std::unique_ptr<PendingTimers>> cleanUps;
};
