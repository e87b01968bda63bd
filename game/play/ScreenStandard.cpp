#include "game/play/ScreenStandard.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TSpecificFunctor.h"
#include "engine/TextSprite.h"
#include "engine/ui/Button.h"
#include "game/pieces/Cover.h"
#include "game/pieces/CoverClock.h"
#include "game/pieces/Record.h"
#include "game/pieces/Score.h"
#include "game/play/InitException.h"
#include "shell/Guide.h"
#include "shell/ScreenHost.h"
#include "state/Genre.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t transparent = 0;
constexpr std::uint32_t secondMs = 1000;

}

// A part of the level that cannot be made leaves its reason in the engine's
// error text (the engine here is the argument: the members are gone).
ScreenStandard::ScreenStandard(
    Roles<PlayingHost, GameFlow, MenuFlow, AlbumCovers> roles, Engine* engine, PlayerState* player, int mode)
try : ScreenCover(roles, engine, player, "background")
    , stereo(engine)
    , lightBars(engine)
    , music(*engine, timers, sounds)
    , sounds(*engine, shatterSample)
    , board{*this, *application, playingHost, gameFlow, roles.get<AlbumCovers>(), *player, *engine, timers, pool,
          falling, tutorial, level, sounds, bursts, stereo, lightBars}
    , shuffleClick(std::make_unique<TSpecificFunctor<ScreenStandard>>(this, &ScreenStandard::onShuffleClicked))
    , pauseClick(std::make_unique<TSpecificFunctor<ScreenStandard>>(this, &ScreenStandard::onPauseClicked))
    , shuffleButton(makeButton(engine, "button_shuffle", shuffleClick.get()))
    , pauseButton(makeButton(engine, "button_pause", pauseClick.get()))
    , shelf(board, [this] { ending.onCrateRecordCounted(); })
    , intro(*engine, timers, sounds)
    , bursts(timers)
    , columns(board)
    , items(board, columns, shelf, lessons, hand, records)
    , lessons(board, columns, hand)
    , hand(board, items, columns, shelf, lessons, records)
    , records(board, columns, items, hand, lessons, rare, ending, music)
    , rare(board, items, ending)
    , ending(board, *pauseButton, shelf, columns, items, hand, records, music, lessons)
{
    level.mode = mode;
    // Out of sight while it cannot pause: from a level's set-up to its intro
    // and after its end.
    pauseButton->setVisibilityFollowsEnabling(true);
    resetGame();
    lightBars.setPosition(propertyFloat("lightBar_x"), propertyFloat("lightBar_y"));
    lightBars.setZ(propertyInt("z_background") + 1);
    show();
    engine->addFadeable(&stereo);
} catch (const std::runtime_error& error) {
    engine->setErrorText(error.what());
    throw;
}

ScreenStandard::~ScreenStandard()
{
    timers.cancelAll();
    engine->removeFadeable(&stereo);
}

std::unique_ptr<Button> ScreenStandard::makeButton(Engine* engine, const std::string& key, TFunctor* click)
{
    auto button = std::make_unique<Button>(engine, key, click);
    button->setPosition(propertyFloat(key + "_x"), propertyFloat(key + "_y"));
    button->setZ(propertyInt("z_background") + 1);
    engine->addControl(button.get());
    return button;
}

void ScreenStandard::onShuffleClicked(int)
{
    playingHost.onShuffle();
}

void ScreenStandard::onPauseClicked(int)
{
    gameFlow.pauseGame();
}

bool ScreenStandard::isPastLevel1() const
{
    return level.number > 1;
}

bool ScreenStandard::isPastLevel2() const
{
    return level.number > 2;
}

std::string ScreenStandard::guidePlace(bool lesson) const
{
    if (lesson)
        return "pindle_lesson";
    return columns.anyBoxAbove(propertyFloat("pindle_left_boxesBelow_y")) ? "pindle_leftHigh" : lessonGuidePlace;
}

bool ScreenStandard::canPause() const
{
    return pauseButton->isEnabled();
}

// Showing, hiding and fading.

void ScreenStandard::show()
{
    ScreenCover::show();
    columns.show();
    shelf.show();
    stereo.show();
    shuffleButton->show();
    if (pauseButton->isEnabled())
        pauseButton->show();
    lessons.show();
    ending.resumeUnlockTips();
}

void ScreenStandard::hide()
{
    rare.finishRareCatch();
    ScreenCover::hide();
    columns.hide();
    shelf.hide();
    stereo.hide();
    shuffleButton->hide();
    pauseButton->hide();
    lessons.hide();
    lightBars.reset();
    lightBars.hideAll();
    intro.hide();
    records.clearMessages();
    bursts.clear();
}

void ScreenStandard::pause()
{
    ScreenCover::pause();
    bursts.clear();
}

std::vector<Fadeable*> ScreenStandard::collectFadeables() const
{
    std::vector<Fadeable*> fadeables;
    columns.addBoxFadeables(fadeables);
    shelf.addFadeables(fadeables);
    fadeables.push_back(shuffleButton.get());
    fadeables.push_back(pauseButton.get());
    fadeables.push_back(score->getTextSprite());
    columns.addMarkerFadeables(fadeables);
    if (shelf.fadeWithScreen()) {
        // A clock that was started fades away by itself and is not brought
        // back by the screen's fades.
        std::copy_if(pool.begin(), pool.end(), std::back_inserter(fadeables), [](const RecordHolder* holder) {
            const auto* clock = dynamic_cast<const CoverClock*>(holder);
            return !clock || !clock->isActivated();
        });
        if (Cover* celebrated = rare.getCelebratedCover())
            fadeables.push_back(celebrated);
    }
    fadeables.insert(fadeables.end(), falling.begin(), falling.end());
    return fadeables;
}

// The stereo lives as long as the screen, so its fade carries the
// completion: a faded item deleted on the way cannot lose it.
void ScreenStandard::fadeInWith(std::function<void()> callback)
{
    show();
    const float speed = propertyFloat("fadeSpeed");
    for (Fadeable* fadeable : collectFadeables())
        fadeable->fadeTo(white, speed);
    stereo.fade(white, speed, std::move(callback));
}

void ScreenStandard::fadeIn()
{
    fadeInWith({});
}

void ScreenStandard::fadeOut()
{
    const float speed = propertyFloat("fadeSpeed");
    for (Fadeable* fadeable : collectFadeables())
        fadeable->fadeTo(transparent, speed);
    stereo.fade(transparent, speed, [this] { hide(); });
}

void ScreenStandard::setHeld(bool hold)
{
    Screen::setHeld(hold);
    if (hold)
        return;
    if (level.gameOver) {
        leaveForHighScores();
        return;
    }
    if (introDeferred) {
        introDeferred = false;
        showLevelIntro();
    }
    lessons.giveWaitingLessons();
}

void ScreenStandard::update(float milliseconds)
{
    lightBars.update(milliseconds);
    lessons.update(milliseconds);
}

// Input.

bool ScreenStandard::takesMouse() const
{
    return !paused && (!held || lessons.popupShowing());
}

bool ScreenStandard::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    // After the game's end any click leads on, also while the guide holds
    // the screen for his game-over page.
    if (level.gameOver) {
        leaveForHighScores();
        return true;
    }
    if (!takesMouse())
        return Screen::onMouseDown();
    if (ending.getScoreCard())
        return true;
    if (pauseButton->onMouseDown(mouse.x, mouse.y))
        return true;
    if (hand.isDragging()) {
        records.clickFallingRecord(mouse.x, mouse.y);
        hand.dropItem(mouse.x, mouse.y, true);
        return true;
    }
    // A lesson's hint points at its item: no shuffle while one is up.
    if (!lessons.popupShowing() && shuffleButton->onMouseDown(mouse.x, mouse.y))
        return true;
    if (hand.pickUpAt(mouse.x, mouse.y) || lessons.dragLessonShowing())
        return true;
    records.clickFallingRecord(mouse.x, mouse.y);
    return Screen::onMouseDown();
}

void ScreenStandard::onMouseUp()
{
    if (!takesMouse() || hand.swallowsRelease())
        return;
    const platform::Point mouse = engine->getMousePosition();
    if (pauseButton->onMouseUp(mouse.x, mouse.y))
        return;
    if (hand.isDragging())
        hand.dropItem(mouse.x, mouse.y, false);
    else
        shuffleButton->onMouseUp(mouse.x, mouse.y);
}

void ScreenStandard::onMouseMove(int x, int y)
{
    if (!takesMouse())
        return;
    records.hideHalos();
    items.hideHalos();
    hand.showHaloAt(x, y);
    if (level.playing)
        records.showHaloAt(x, y);
    hand.moveHeldTo(x, y);
}

// The developer keys act only under cheat_keys.
int ScreenStandard::onKey(int code)
{
    ScreenCover::onKey(code);
    if (propertyInt("cheat_keys") != 1)
        return 0;
    if (code >= '2' && code <= '9')
        skipLevels(code - '1');
    else if (code == 'S' || code == 's')
        records.speedUp(10);
    else if (code == 'C' || code == 'c')
        dealItem(false, 0, true, false, false);
    else if (code == 'G' || code == 'g')
        ending.gameOver();
    else if (code == 'L' || code == 'l')
        ending.endLevelNow();
    else if (code == 'P' || code == 'p')
        setHeld(!held);
    else if (code == 'u')
        shelf.fillForTesting(items);
    return 0;
}

void ScreenStandard::skipLevels(int count)
{
    ending.skipLevels(count);
    records.speedUp(10);
}

// Level set-up.

void ScreenStandard::resetForLevel(int prize)
{
    leaveLevel();
    leftForMainMenu = false;
    level.stats = LevelStats();
    level.complete = false;
    records.startLevel();
    items.startLevel();
    // Whatever the last level left falling (shattered records waiting for
    // their clean-up) goes now.
    deleteAllRecords();
    for (int column = 0; column < 3; ++column)
        columns.resetColumn(RecordColumns::columnX(column), column);
    shelf.prepareCrates();
    items.clearCovers();
    pauseButton->hideAndDisable();
    board.albumCovers.showLoadingCovers(genreName(shelf.newestGenre()), prize, true, std::nullopt);
}

void ScreenStandard::startLevel(int prize)
{
    level.running = true;
    timers.every(secondMs, [this] { ++level.stats.seconds; });
    lessons.waitForIntro();
    try {
        items.fillPool(level.mode, prize);
        records.createRecords(level.mode, prize);
    } catch (const std::exception& error) {
        mainLog().writeString(std::string("Level set-up failed: ") + error.what());
        throw InitException("unable to initialize level.");
    }
    level.playing = false;
    if (held)
        introDeferred = true;
    else
        showLevelIntro();
}

void ScreenStandard::showLevelIntro()
{
    music.prepareLevelMusic(level.number);
    pauseButton->showAndEnable();
    music.switchIngameMusic();
    playingHost.resetFrameClock();
    intro.start(level.number, shelf.newestGenre(), [this] { onIntroEnd(); });
}

void ScreenStandard::onIntroEnd()
{
    level.playing = true;
    lessons.offerLevelTip();
    music.playLevelMusic(stereo.getTurntable() != nullptr);
}

void ScreenStandard::rebuildColumns()
{
    pauseButton->hideAndDisable();
    columns.createBoxes(level.mode);
    items.clearCovers();
    stereo.setPosition(propertyFloat("stereo_x"), propertyFloat("stereo_y"));
    columns.resetShatterLines(level.mode);
}

// Leaving a level and the game.

void ScreenStandard::stopLevel()
{
    level.running = false;
    // An intro that waited for a hold to end belongs to the level left.
    introDeferred = false;
    rare.finishRareCatch();
    records.clearMessages();
    bursts.clear();
    lessons.dropLessons();
}

void ScreenStandard::leaveLevel()
{
    stopLevel();
    timers.cancelAll();
    columns.removeLeavingSprites();
    records.endClockSlowdowns();
}

// Its clocks, shatter clean-ups and cleaned piles go on where they stopped
// once it comes back; its lessons and the guide's pages do not (the guide
// has been sent off).
void ScreenStandard::leaveForMainMenu()
{
    if (level.running)
        leftForMainMenu = true;
    stopLevel();
    ending.holdUnlockTips();
}

// The intro gives the player a moment to look at the board again. The
// guide comes back too, as when a level's covers have loaded: he may have
// gone away for the inventory screen's announcement.
void ScreenStandard::comeBackToLevel()
{
    if (Guide* guide = application->getPindle())
        guide->comeBack();
    leftForMainMenu = false;
    level.running = true;
    level.playing = false;
    lessons.waitForIntro();
    if (held)
        introDeferred = true;
    else
        showLevelIntro();
}

void ScreenStandard::leaveForHighScores()
{
    if (!isShown())
        return;
    music.stopMusic();
    leaveLevel();
    hide();
    menuFlow.showHighScores(true);
    if (Guide* guide = application->getPindle(); guide && guide->hasPages()) {
        guide->clearQueue();
        guide->nextPage();
    }
}

// A new game starts from the first level: after a game over, and for
// another profile.
void ScreenStandard::resetGame()
{
    ending.startGameLog();
    if (level.gameOver)
        closeGuidePage();
    // Nor does the last game's page hold the new one: a lost game left by a
    // click on the board kept the hold of its game-over page.
    Screen::setHeld(false);
    leaveLevel();
    leftForMainMenu = false;
    ending.dropUnlockTips();
    ending.deleteScoreCard();
    columns.emptyBoxes();
    if (hand.getActiveHolder())
        hand.releaseDrag();
    // Every record goes before the covers that may hold one.
    deleteAllRecords();
    stereo.removeTurntable();
    level.number = 1;
    level.gameOver = false;
    level.complete = false;
    columns.removeMarkers();
    shelf.deleteCrates();
    columns.deleteBoxes();
    setScore(0);
    hand.resetAutoCrating();
    rebuildColumns();
}

void ScreenStandard::closeGuidePage()
{
    if (Guide* guide = application->getPindle())
        guide->nextPage();
}

// What the application asks of the level's parts.

void ScreenStandard::updateRecords()
{
    records.updateRecords();
}

RecordHolder* ScreenStandard::dealItem(bool single, int kind, bool playSound, bool uniqueAgainstAll,
    bool uniqueAgainstFourth)
{
    return items.dealItem(single, kind, playSound, uniqueAgainstAll, uniqueAgainstFourth);
}

void ScreenStandard::shuffleCovers()
{
    items.shuffleCovers();
}

void ScreenStandard::spinRecords()
{
    records.spinRecords();
}

void ScreenStandard::rotateRecords()
{
    records.rotateRecords();
}

void ScreenStandard::checkLevelEnd()
{
    ending.checkLevelEnd();
}

bool ScreenStandard::advanceLevel(bool skip)
{
    return ending.advanceLevel(skip);
}

void ScreenStandard::markGameOver()
{
    ending.markGameOver();
}

void ScreenStandard::hideScoreCard()
{
    ending.hideScoreCard();
}

void ScreenStandard::deleteScoreCard()
{
    ending.deleteScoreCard();
}

void ScreenStandard::resumeAfterRareCatch()
{
    rare.resumeAfterRareCatch();
}

bool ScreenStandard::isReadyForTip() const
{
    return rare.isReadyForTip();
}

void ScreenStandard::cancelLevelIntro()
{
    intro.cancel();
}

void ScreenStandard::stopMusic()
{
    music.stopMusic();
}

void ScreenStandard::removeTutorialPopup()
{
    lessons.removeTutorialPopup();
}

void ScreenStandard::releaseDrag()
{
    if (RecordHolder* held = hand.getActiveHolder())
        items.returnToPool(held);
    hand.releaseDrag();
}
