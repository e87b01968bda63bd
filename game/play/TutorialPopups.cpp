#include "game/play/TutorialPopups.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/guide/TutorialManager.h"
#include "game/pieces/RecordHolder.h"
#include "game/play/Board.h"
#include "game/play/DragAndDrop.h"
#include "game/play/LevelState.h"
#include "game/play/RecordColumns.h"
#include "game/play/ScreenStandard.h"
#include "shell/Guide.h"
#include "shell/ScreenHost.h"

#include <algorithm>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;

}

TutorialPopups::TutorialPopups(Board& board, RecordColumns& columns, DragAndDrop& drag)
    : board(board)
    , columns(columns)
    , drag(drag)
{
}

TutorialPopups::~TutorialPopups() = default;

// One lesson at a time: an item whose lesson would come while another
// lesson is up waits for it to be done (two lessons up at once would each
// take only their own item, and neither could be used). Nor over the
// level's intro: its lesson comes when the intro ends. An item that arrives
// while its level is away (left for the main menu) comes without a lesson:
// the guide speaks of it on no other screen, and a later one of its kind
// gets the lesson.
void TutorialPopups::onItemArrived(RecordHolder* item)
{
    if (!board.level.running) {
        item->setReady(true);
        return;
    }
    if ((introRunning || popupShowing()) && needsLesson(*item)) {
        item->setReady(true);
        waitingLessons.push_back(item);
        return;
    }
    giveLesson(item);
}

bool TutorialPopups::needsLesson(RecordHolder& item)
{
    if (item.isTurntable())
        return !board.tutorial.wasShown("turntable");
    if (item.isClock())
        return !board.tutorial.wasShown("clock");
    return item.isCleaner() && !board.tutorial.wasShown("cleaner");
}

// The cleaner's lesson holds the game until the cleaner is used on a box
// that broken records pushed up: without one it could never end.
void TutorialPopups::giveLesson(RecordHolder* item)
{
    if (item->isTurntable())
        showItemTutorial(item, "turntable", "tutorialTurntable", turntableTip);
    else if (item->isClock())
        showItemTutorial(item, "clock", "tutorialClock", clockTip);
    else if (item->isCleaner() && columns.anyRecordAboveBox() && columns.anyBoxRaised())
        showItemTutorial(item, "cleaner", "tutorialCleaner", cleanerTip);
    else
        item->setReady(true);
}

void TutorialPopups::giveWaitingLessons()
{
    if (introRunning)
        return;
    ScreenStandard& screen = board.screen;
    while (!screen.isHeld() && !popupShowing() && !waitingLessons.empty()) {
        RecordHolder* item = waitingLessons.front();
        waitingLessons.erase(waitingLessons.begin());
        if (item != drag.getActiveHolder() && !columns.isInBox(item))
            giveLesson(item);
    }
    if (!screen.isHeld() && !popupShowing() && levelTipWaiting) {
        levelTipWaiting = false;
        if (board.tutorial.showLevelTip(board.level.number))
            screen.setHeld(true);
    }
}

void TutorialPopups::forgetWaitingLesson(const RecordHolder* item)
{
    waitingLessons.erase(std::remove(waitingLessons.begin(), waitingLessons.end(), item), waitingLessons.end());
}

void TutorialPopups::waitForIntro()
{
    introRunning = true;
}

void TutorialPopups::offerLevelTip()
{
    introRunning = false;
    giveWaitingLessons();
    if (popupShowing())
        levelTipWaiting = true;
    else if (board.tutorial.showLevelTip(board.level.number))
        board.screen.setHeld(true);
}

// Not while a lesson waits for its item: the lesson's last page would get
// the OK button of a page with more to come. Nor over the level's intro.
void TutorialPopups::update(float milliseconds)
{
    if (introRunning || popupShowing() || board.tutorial.wasShown("tutorial_clickOnRecord")
        || !columns.allBoxesFilled())
        return;
    clickTipTime += milliseconds;
    if (clickTipTime > propertyFloat("timeForRecordClickTutorial")
        && board.tutorial.showTip("tutorial_clickOnRecord"))
        board.screen.setHeld(true);
}

// A player who took the lesson's cover before the lesson came has found out
// already: its hint would point at an empty slot.
void TutorialPopups::showDragLesson()
{
    if (tutorialCover && (columns.isInBox(tutorialCover) || drag.getActiveHolder() == tutorialCover)) {
        board.tutorial.setShown("tutorial_dragACover", true);
        return;
    }
    board.tutorial.showTip("tutorial_dragACover");
    clearGuidePageFlag();
    tutorialPopup.reset();
    tutorialPopup = engineOwned(&board.engine, board.engine.addSpriteByKey("dragThisCover"));
    tutorialPopup->setPosition(propertyFloat("dragThisCover_x"), propertyFloat("dragThisCover_y"));
    tutorialPopup->setZ(propertyInt("z_tutorial"));
    tutorialPopup->setColour(transparentWhite);
    tutorialPopup->fadeTo(white, propertyFloat("fadeSpeed"));
    board.screen.setHeld(true);
}

RecordHolder* TutorialPopups::pickDragLessonCover(RecordHolder* fourth)
{
    if (board.tutorial.wasShown("tutorial_dragACover") || !fourth)
        return nullptr;
    tutorialCover = fourth;
    return fourth;
}

bool TutorialPopups::allowsPickUp(const RecordHolder& holder) const
{
    if ((turntableTip && !holder.isTurntable()) || (clockTip && !holder.isClock())
        || (cleanerTip && !holder.isCleaner()))
        return false;
    return !tutorialPopup || &holder == tutorialCover;
}

bool TutorialPopups::popupShowing() const
{
    return tutorialPopup || clockTip || cleanerTip || turntableTip;
}

void TutorialPopups::showItemTutorial(RecordHolder* item, const std::string& tip, const std::string& spriteKey,
    EngineOwned<Sprite>& popup)
{
    item->setReady(true);
    if (!board.tutorial.showTip(tip))
        return;
    board.screen.setHeld(true);
    popup.reset();
    popup = engineOwned(&board.engine, board.engine.addSpriteByKey(spriteKey));
    popup->setVisible(board.screen.isShown());
    const Sprite* sprite = item->getSprite();
    popup->setPosition(sprite->getX() - popup->getWidth() + propertyFloat("tutorialOffset_x"),
        sprite->getY() + static_cast<float>(sprite->getHeight()) / 2 - static_cast<float>(popup->getHeight()) / 2);
    popup->setZ(propertyInt("z_tutorial"));
    clearGuidePageFlag();
}

void TutorialPopups::clockUsed()
{
    if (!clockTip)
        return;
    clockTip.reset();
    carryOnSpeech();
}

void TutorialPopups::cleanerUsed()
{
    if (!cleanerTip)
        return;
    cleanerTip.reset();
    carryOnSpeech();
}

void TutorialPopups::turntablePlaced()
{
    if (!turntableTip)
        return;
    turntableTip.reset();
    board.tutorial.showTip("tutorial_turntableGoodJob");
    carryOnSpeech();
}

void TutorialPopups::coverPlaced()
{
    if (!tutorialPopup)
        return;
    removeTutorialPopup();
    // Done also when the guide could not give the lesson's tip, so that the
    // lesson does not come again.
    board.tutorial.setShown("tutorial_dragACover", true);
    board.tutorial.showTip("tutorial_goodJob");
    carryOnSpeech();
}

void TutorialPopups::removeTutorialPopup()
{
    tutorialPopup.reset();
}

void TutorialPopups::dropLessons()
{
    for (EngineOwned<Sprite>* popup : {&tutorialPopup, &clockTip, &cleanerTip, &turntableTip})
        popup->reset();
    waitingLessons.clear();
    levelTipWaiting = false;
}

void TutorialPopups::clear()
{
    dropLessons();
    introRunning = false;
    tutorialCover = nullptr;
}

std::vector<Sprite*> TutorialPopups::popups() const
{
    std::vector<Sprite*> shown;
    for (const EngineOwned<Sprite>* popup : {&tutorialPopup, &clockTip, &cleanerTip, &turntableTip})
        if (*popup)
            shown.push_back(popup->get());
    return shown;
}

void TutorialPopups::show()
{
    for (Sprite* popup : popups())
        popup->show();
}

void TutorialPopups::hide()
{
    for (Sprite* popup : popups())
        popup->hide();
}

void TutorialPopups::clearGuidePageFlag()
{
    if (Guide* guide = board.application.getPindle())
        guide->setMorePages(false);
}

void TutorialPopups::carryOnSpeech()
{
    if (Guide* guide = board.application.getPindle())
        guide->continueSpeech();
}
