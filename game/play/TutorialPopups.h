#pragma once

#include "engine/EngineOwned.h"

#include <string>
#include <vector>

class DragAndDrop;
class RecordColumns;
class RecordHolder;
class Sprite;
struct Board;

// The lessons of the playing screen: the first time a turntable, a cover
// clock or a cleaner arrives, and on the first level's first cover, the
// guide explains it while a pop-up beside the item holds the screen; until
// the player uses that item nothing else may be picked up. One lesson at a
// time: an item that arrives meanwhile, and the level's tip, wait for it.
// The click tip comes once the boxes have stood full for a while.
class TutorialPopups {
public:
    TutorialPopups(Board& board, RecordColumns& columns, DragAndDrop& drag);
    ~TutorialPopups();
    TutorialPopups(const TutorialPopups&) = delete;
    TutorialPopups& operator=(const TutorialPopups&) = delete;

    // A dealt item has slid into the pool: it is ready, with its lesson
    // when it needs one and its level runs.
    void onItemArrived(RecordHolder* item);
    // What waited for a lesson comes once the guide lets the screen go on:
    // the next waiting lesson, then the level's tip.
    void giveWaitingLessons();
    void forgetWaitingLesson(const RecordHolder* item);
    // From the level's start (or its coming back) to its intro's end, items
    // keep their lessons waiting and the click tip's time stands still.
    void waitForIntro();
    // At the intro's end: the waiting lessons, then the level's tip, which
    // waits while a lesson is up.
    void offerLevelTip();
    // The click tip's time counts while every box holds a cover, the
    // level's intro over.
    void update(float milliseconds);

    // The drag lesson: the guide points at the cover the first record is
    // meant for; none when the player has taken that cover already.
    void showDragLesson();
    // The pool's fourth item is the drag lesson's cover while that lesson
    // has not been given; null otherwise.
    RecordHolder* pickDragLessonCover(RecordHolder* fourth);
    // While a lesson's pop-up is up, only an item of its kind may be taken.
    bool allowsPickUp(const RecordHolder& holder) const;
    bool dragLessonShowing() const { return tutorialPopup != nullptr; }
    bool cleanerLessonShowing() const { return cleanerTip != nullptr; }
    // A lesson's pop-up is up, waiting for the player to use its item.
    bool popupShowing() const;

    // The player did what a lesson asked: its pop-up goes and the guide goes
    // on to his next page.
    void clockUsed();
    void cleanerUsed();
    void turntablePlaced();
    void coverPlaced();

    void removeTutorialPopup();
    // The lessons go with the level left or lost: no pop-up, and nothing
    // waits for a lesson or the level's tip.
    void dropLessons();
    // No pop-up, nothing waits for one, and no cover is the drag lesson's.
    void clear();
    void show();
    void hide();

private:
    bool needsLesson(RecordHolder& item);
    void giveLesson(RecordHolder* item);
    void showItemTutorial(RecordHolder* item, const std::string& tip, const std::string& spriteKey,
        EngineOwned<Sprite>& popup);
    std::vector<Sprite*> popups() const;
    // The tip's last page comes without the OK button: the player acts
    // instead.
    void clearGuidePageFlag();
    void carryOnSpeech();

    Board& board;
    RecordColumns& columns;
    DragAndDrop& drag;
    // The drag lesson's pop-up, and those beside a newly dealt clock,
    // cleaner and turntable.
    EngineOwned<Sprite> tutorialPopup;
    EngineOwned<Sprite> clockTip;
    EngineOwned<Sprite> cleanerTip;
    EngineOwned<Sprite> turntableTip;
    RecordHolder* tutorialCover = nullptr;
    // Items that arrived for their lesson while another lesson was up, in
    // order; and the level's tip, which came meanwhile.
    std::vector<RecordHolder*> waitingLessons;
    bool levelTipWaiting = false;
    bool introRunning = false;
    float clickTipTime = 0;
};
