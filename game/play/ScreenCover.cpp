/*
 * Holds what the playing screens share: a background sprite, a score label, a shatter sound, the
 * pool of record holders and the list of falling records, whose entries are deleted with plain
 * delete. show, hide, pause and resume walk both lists together. pause stores each pool item's
 * face in faceDownAtPause so that resume can restore it. Record clean-ups are queued per record in
 * cleanUps by scheduleRecordCleanUp and end in deleteRecord, which also unlinks the record from
 * the cover holding it.
 */
#include "game/play/ScreenCover.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "game/pieces/Cover.h"
#include "game/pieces/Record.h"
#include "game/pieces/RecordHolder.h"
#include "game/pieces/Score.h"
#include "shell/ScreenHost.h"
#include "state/PlayerState.h"

#include <algorithm>

namespace {

constexpr int escapeKey = 27;
constexpr std::uint32_t scoreColour = 0xFFFFFFFF;

// Only a Cover can lie face down. Any other holder, or a failed cast, counts as face up, so resume
// turns it face up.
bool isFaceDown(const RecordHolder& holder)
{
    const auto* cover = dynamic_cast<const Cover*>(&holder);
    return cover && cover->isBackShown();
}

}

ScreenCover::ScreenCover(Roles<PlayingHost, GameFlow, MenuFlow> roles, Engine* engine, PlayerState* player,
    const std::string& backgroundKey)
    : Screen(roles, engine, player)
    , playingHost(roles.get<PlayingHost>())
    , gameFlow(roles.get<GameFlow>())
    , menuFlow(roles.get<MenuFlow>())
    , tutorial(application->getPindle(), &player->getInventory().flags,
          [this] { return playingHost.isGameReadyForTip(); })
{
    // The background is shown at once, but the score label waits for show().
    background = engine->addSpriteByKey(backgroundKey);
    background->setZ(propertyInt("z_background"));
    background->show();
    BitmapFont* scoreFont = engine->addFontByKey("font_score");
    score = std::make_unique<Score>(engine, scoreFont, scoreColour);
    score->setZ(propertyInt("z_score"));
    shatterSample = engine->addSample(resources().getAsset("recordShatter"), "recordShatter", false);
    shatterSample->setVolume(propertyInt("volume_recordShatter"));
}

ScreenCover::~ScreenCover()
{
    // The records go before the covers that may hold one.
    deleteAllRecords();
    // deleteRecord reads each record's cover and clears it, so the holders must still exist at
    // that point; swapping these two calls would touch deleted covers.
    deleteAllHolders();
    engine->removeSprite(background);
}

int ScreenCover::onKey(int code)
{
    // Every key returns 0, handled or not. Q quits only while the cheat_keys property is exactly
    // 1.
    if (code == escapeKey)
        togglePause();
    else if ((code == 'Q' || code == 'q') && propertyInt("cheat_keys") == 1)
        menuFlow.quit();
    return 0;
}

void ScreenCover::show()
{
    Screen::show();
    background->show();
    score->show();
    // A record that sits in a cover stays hidden here; only loose records are shown.
    for (Record* record : falling)
        if (!record->getCover())
            record->show();
    for (RecordHolder* holder : pool)
        holder->show();
}

void ScreenCover::hide()
{
    Screen::hide();
    background->hide();
    score->hide();
    for (Record* record : falling)
        record->hide();
    for (RecordHolder* holder : pool)
        holder->hide();
}

void ScreenCover::pause()
{
    // A second pause would refill faceDownAtPause from covers that are already face down, and
    // resume would then leave every one of them down.
    if (paused)
        return;
    Screen::pause();
    for (Record* record : falling)
        record->hide();
    faceDownAtPause.clear();
    for (RecordHolder* holder : pool) {
        // Turntables and holders that are not pool items keep their face and are not recorded.
        if (!holder->isPoolItem() || holder->isTurntable())
            continue;
        faceDownAtPause[holder] = isFaceDown(*holder);
        holder->turnFaceDown();
    }
}

void ScreenCover::resume()
{
    if (!paused)
        return;
    Screen::resume();
    for (Record* record : falling)
        if (!record->getCover())
            record->show();
    for (RecordHolder* holder : pool) {
        if (!holder->isPoolItem() || holder->isTurntable())
            continue;
        // Only a holder recorded as face down stays down; a face-up one, or one missing from the
        // map, is turned up. Example: cover A is face up at pause and stores false, so it is
        // turned up here; cover B is already down and stores true, so it is left alone.
        const auto before = faceDownAtPause.find(holder);
        if (before == faceDownAtPause.end() || !before->second)
            holder->turnFaceUp();
    }
    faceDownAtPause.clear();
    playingHost.resetFrameClock();
}

void ScreenCover::togglePause()
{
    // Resuming is done here directly, but pausing goes through gameFlow.pauseGame rather than
    // pause(), so the game flow starts it.
    if (paused)
        resume();
    else
        gameFlow.pauseGame();
}

bool ScreenCover::isGameScreen() const
{
    return true;
}

// The base screen answers false, so moveRecord offers its gold and platinum tips only in
// subclasses that override this.
bool ScreenCover::isPastLevel1() const
{
    return false;
}

bool ScreenCover::isPastLevel2() const
{
    return false;
}

void ScreenCover::tickScore()
{
    score->tick();
}

int ScreenCover::getScore() const
{
    return score->get();
}

void ScreenCover::setScore(int value)
{
    score->set(value);
    score->snapDisplay();
    score->refreshText();
}

void ScreenCover::cleanUpRecord(Record* record)
{
    traceLog().write("Timer: cleaning up record");
    traceLog().write("Cleaning up a record");
    // The pointer is only compared here and never dereferenced. A record that deleteRecord or
    // deleteAllRecords already deleted just has its stale entry dropped from cleanUps.
    if (std::find(falling.begin(), falling.end(), record) == falling.end()) {
        traceLog().write("Timer: didn't clean up a record");
        cleanUps.erase(record);
        return;
    }
    deleteRecord(record);
    traceLog().write("Timer: cleaned up record");
}

void ScreenCover::scheduleRecordCleanUp(bool immediately, Record* record)
{
    // Even an immediate clean-up waits one 1 ms timer, so it always runs from the timer queue and
    // never inside this call.
    const auto delay = immediately ? 1u : static_cast<std::uint32_t>(propertyInt("recordShatter_length"));
    // There is one PendingTimers per record, made on first use and reused. Several clean-ups
    // scheduled for the same record share it and go together when the map entry is erased.
    std::unique_ptr<PendingTimers>& pending = cleanUps[record];
    if (!pending)
        pending = std::make_unique<PendingTimers>(timers);
    pending->after(delay, [this, record] { cleanUpRecord(record); });
}

void ScreenCover::deleteRecord(Record* record)
{
    cleanUps.erase(record);
    falling.remove(record);
    // The cover is cleared only while it still points at this record; if it already holds another
    // record, that link is left alone.
    if (RecordHolder* holder = record->getCover(); holder && holder->getRecord() == record)
        holder->clearRecord();
    delete record;
}

void ScreenCover::deleteAllRecords()
{
    // deleteRecord removes the front record from the list each time, so the loop ends once every
    // record is deleted.
    while (!falling.empty())
        deleteRecord(falling.front());
}

void ScreenCover::deleteAllHolders()
{
    for (RecordHolder* holder : pool)
        delete holder;
    pool.clear();
}

RecordHolder* ScreenCover::controlAt(int x, int y)
{
    // Walks the pool from its end, so when holders overlap, the one added last wins. A holder
    // qualifies if the point lies in it, it is a pool item or holds no record, and it is ready.
    for (auto holder = pool.rbegin(); holder != pool.rend(); ++holder) {
        RecordHolder* candidate = *holder;
        if (candidate->containsPoint(x, y, x, y) && (candidate->isPoolItem() || !candidate->hasRecord())
            && candidate->isReady())
            return candidate;
    }
    return nullptr;
}

float ScreenCover::moveRecord(Record& record, float factor)
{
    const float oldY = record.getY();
    if (!record.getCover()) {
        // Only a loose record moves and speeds up; one in a cover keeps its place. Example: y 100,
        // speed 3 and factor 2 give y 106, and 100 is returned.
        record.setPosition(record.getX(), oldY + record.getSpeed() * factor);
        record.accelerate();
    }
    // This check runs on every call once the record is below y 0 and past level 1. showTip decides
    // whether a tip is given again.
    if (record.getY() > 0 && isPastLevel1()) {
        if (record.isGold())
            showTip("goldRecord");
        else if (record.isPlatinum())
            showTip("platinumRecord");
    }
    return oldY;
}

bool ScreenCover::showTip(const std::string& key)
{
    return tutorial.showTip(key);
}

bool ScreenCover::tipShown(const std::string& key)
{
    return tutorial.wasShown(key);
}
