/*
 * Runs the memory round on top of ScreenCover. The constructor deals sixteen face-down covers into
 * the pool and adds a timer record to the falling list. Clicks turn covers two at a time, and
 * checkPair judges each pair. Matches fade and are removed by timers. Wrong pairs turn back and
 * raise dropTarget, and updateTimerRecord lets the timer record fall toward it on each call. An
 * empty pool or the timer record reaching the floor calls endRound, which sets ending once and,
 * after a delay, draws the prize, announces it and hands it to the game flow.
 */
#include "game/play/ScreenMemory.h"

#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/Utilities.h"
#include "game/pieces/Cover.h"
#include "game/pieces/Record.h"
#include "game/pieces/Score.h"
#include "shell/Guide.h"
#include "shell/ScreenHost.h"
#include "state/UnlockGoals.h"

#include <algorithm>
#include <utility>

namespace {

// pairs times two must be at least gridSize squared, because dealCovers indexes the shuffled
// vector up to gridSize * gridSize - 1. With 8 pairs and a 4 x 4 grid, all 16 covers are used.
constexpr int pairs = 8;
constexpr std::uint32_t roundEndDelayMs = 900;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t transparent = 0;
constexpr int timerRecordLevel = 1;
constexpr int goldStage = 2;
constexpr int clockStage = 3;
constexpr int cleanerStage = 4;
constexpr int platinumStage = 5;
constexpr int platinumCleanerStage = 6;
// The endings of the prizes' string keys, by prize code.
const char* const prizeNames[] = {"gold", "platinum", "clocks", "platinum45adapter", "45adapters", "turntables"};

bool isUnlocked(int stage)
{
    return UnlockGoals::instance().isUnlocked(stage);
}

// Gold records when they are unlocked, else turntables.
int goldOrLess()
{
    return isUnlocked(goldStage) ? ScreenMemory::goldPrize : ScreenMemory::turntablesPrize;
}

}

ScreenMemory::ScreenMemory(Roles<PlayingHost, GameFlow, MenuFlow> roles, Engine* engine, PlayerState* player,
    const std::vector<Crate*>& crates)
    : ScreenCover(roles, engine, player, "bonusBackground")
    , pausedSign(engine, [this] { togglePause(); })
{
    screenSprite = background;
    // dealCovers must run before createTimerRecord, which is handed the filled pool.
    dealCovers(crates);
    createTimerRecord();
    offerTip();
    score->setPosition(propertyFloat("memory_score_x"), propertyFloat("memory_score_y"));
    guessesLeft = propertyInt("memory_guesses");
    BitmapFont* font = engine->addFontByKey("font_score");
    guessesText = engine->addTextSprite(std::to_string(guessesLeft), font, propertyFloat("memory_guessesLeft_x"),
        propertyFloat("memory_guessesLeft_y"), white, propertyInt("score_width"));
    guessesText->setRightAligned();
    guessesText->setZ(propertyInt("z_score"));
    matchSample = loadSample("match");
    firstFlipSample = loadSample("flip1");
    secondFlipSample = loadSample("flip2");
}

ScreenMemory::~ScreenMemory()
{
    // A flip or removal still pending would find its cover gone.
    timers.cancelAll();
    engine->removeSprite(guessesText);
    // The covers and the timer record are not deleted here; ScreenCover's destructor deletes them
    // afterwards.
    for (SoundSample* sample : {matchSample, firstFlipSample, secondFlipSample})
        engine->removeSample(sample);
}

SoundSample* ScreenMemory::loadSample(const std::string& key)
{
    return engine->addSample(resources().getAsset(key), key, false);
}

// Eight pictures of the crates' genres, each twice, shuffled into the grid
// face down.
void ScreenMemory::dealCovers(const std::vector<Crate*>& crates)
{
    std::vector<std::unique_ptr<Cover>> covers;
    for (int pair = 0; pair < pairs; ++pair) {
        // Each pair is one new cover plus a cover built from it, so both carry the label picture
        // that checkPair compares.
        covers.push_back(std::make_unique<Cover>(engine, &crates, nullptr, false, "", true));
        covers.push_back(std::make_unique<Cover>(engine, *covers.back()));
    }
    randomShuffle(covers.begin(), covers.end());
    const float left = propertyFloat("memory_cover_x");
    const float top = propertyFloat("memory_cover_y");
    const float stepX = propertyFloat("memory_cover_offset_x");
    const float stepY = propertyFloat("memory_cover_offset_y");
    for (int row = 0; row < gridSize; ++row) {
        for (int column = 0; column < gridSize; ++column) {
            // The index is row * 4 + column, so row 2, column 3 takes cover 11 and lands at left +
            // 3 * stepX, top + 2 * stepY. release hands the cover to the pool, which ScreenCover
            // deletes.
            Cover* cover = covers[static_cast<std::size_t>(gridSize * row + column)].release();
            pool.push_back(cover);
            cover->setPosition(left + static_cast<float>(column) * stepX, top + static_cast<float>(row) * stepY);
            cover->flip();
        }
    }
}

// Its label shows one of the grid's pictures.
void ScreenMemory::createTimerRecord()
{
    timerRecord = new Record(timerRecordLevel, engine, pool, falling, false, false, true, false, false, nullptr);
    falling.push_back(timerRecord);
    timerRecord->setPosition(propertyFloat("memory_timerRecord_x"), propertyFloat("memory_timerRecord_y"));
    // updateTimerRecord moves it only while it is above dropTarget, which starts at 0, so it stays
    // put until the first wrong pair.
    timerRecord->setSpeed(propertyFloat("memory_timerRecord_speed"));
}

// A first round's tip takes the place of whatever the guide was saying, and
// stays through the queue's next clearing (the one that starts the round).
void ScreenMemory::offerTip()
{
    Guide* guide = application->getPindle();
    if (!guide)
        return;
    // The queue is cleared only before the tip has ever been shown.
    if (!tipShown("bonusRound"))
        guide->clearQueue();
    // When the tip is given, the hold is released so that covers can be clicked (a held screen
    // passes clicks to the base), and the guide keeps its pages.
    if (showTip("bonusRound")) {
        setHeld(false);
        guide->setKeepPages(true);
    }
}

bool ScreenMemory::onMouseDown()
{
    if (paused) {
        const platform::Point mouse = engine->getMousePosition();
        return pausedSign.onMouseDown(mouse.x, mouse.y);
    }
    // While the screen is held or the round is ending, clicks go to the base screen and no cover
    // turns.
    if (held || ending)
        return Screen::onMouseDown();
    const platform::Point mouse = engine->getMousePosition();
    auto* cover = dynamic_cast<Cover*>(controlAt(mouse.x, mouse.y));
    // Only a face-down cover counts. Clicking the first cover of a pair again, now face up, is
    // ignored, so a cover cannot pair with itself.
    if (!cover || !cover->isBackShown())
        return false;
    cover->turnFaceUp();
    if (!firstCover) {
        firstCover = cover;
        firstFlipSample->play();
        return true;
    }
    secondCover = cover;
    secondFlipSample->play();
    checkPair();
    return true;
}

// The next click starts a new pair while this one still shows.
void ScreenMemory::checkPair()
{
    const auto flipMs = static_cast<std::uint32_t>(propertyInt("timer_flipCovers_ms"));
    // Covers match by their label image name, which the two covers of a dealt pair share.
    if (firstCover->labelImageName() == secondCover->labelImageName()) {
        for (Cover* cover : {firstCover, secondCover}) {
            // A match fades at once but is removed only after flipMs. Each cover has its own
            // timer, and on the last pair the second removal empties the pool.
            timers.after(flipMs, [this, cover] { removeCover(cover); });
            cover->fadeTo(transparent, propertyFloat("memoryMatchFadeSpeed"));
        }
        score->add(propertyInt("score_value_memory"));
        matchSample->play();
    } else {
        for (Cover* cover : {firstCover, secondCover})
            timers.after(flipMs, [cover] { cover->turnFaceDown(); });
        // A miss lowers the timer record's stop point. With a penalty of, say, 40, two misses move
        // dropTarget from 0 to 80, and the record falls until its y reaches 80.
        dropTarget += propertyInt("memory_nonMatch_penalty");
        --guessesLeft;
        guessesText->setText(std::to_string(guessesLeft));
    }
    firstCover = nullptr;
    secondCover = nullptr;
}

void ScreenMemory::removeCover(Cover* cover)
{
    const auto found = std::find(pool.begin(), pool.end(), cover);
    if (found == pool.end())
        return;
    pool.erase(found);
    delete cover;
    // Only covers live in the pool here, since the timer record is in the falling list, so an
    // empty pool means all eight pairs were found.
    if (pool.empty())
        endRound(true);
}

int ScreenMemory::onKey(int code)
{
    // The base handles Esc, which reaches this class's togglePause through the virtual call, and
    // the cheat Q key.
    ScreenCover::onKey(code);
    if ((code == 'L' || code == 'l') && propertyInt("cheat_keys") == 1)
        endRound(true);
    return 0;
}

void ScreenMemory::show()
{
    ScreenCover::show();
    guessesText->show();
}

void ScreenMemory::hide()
{
    ScreenCover::hide();
    guessesText->hide();
    pausedSign.hide();
}

void ScreenMemory::onMouseUp()
{
    // While paused, the release goes only to the paused sign, as in onMouseDown.
    if (!paused) {
        ScreenCover::onMouseUp();
        return;
    }
    const platform::Point mouse = engine->getMousePosition();
    pausedSign.onMouseUp(mouse.x, mouse.y);
}

void ScreenMemory::pause()
{
    ScreenCover::pause();
    pausedSign.show();
}

void ScreenMemory::resume()
{
    ScreenCover::resume();
    pausedSign.hide();
}

void ScreenMemory::togglePause()
{
    // Unlike the base, which asks gameFlow to pause, the round pauses itself here. After endRound,
    // no toggle is taken.
    if (ending)
        return;
    if (paused)
        resume();
    else
        pause();
}

std::string ScreenMemory::guidePlace(bool) const
{
    // The place is the same whether or not a lesson is given.
    return "pindle_memory";
}

void ScreenMemory::updateRecords()
{
    updateTimerRecord();
}

// It falls only after wrong pairs, and stops at its drop target; the round
// is lost once it reaches the track's floor (where the player sees it land).
void ScreenMemory::updateTimerRecord()
{
    if (paused)
        return;
    // The factor is 1 on every call, so the fall is measured per update, not per elapsed
    // millisecond.
    if (timerRecord->getY() < static_cast<float>(dropTarget))
        moveRecord(*timerRecord, 1);
    // The floor test runs on every call, whether the record moved or not. Example: y 300 with a
    // vinyl 50 high against a floor at 360 gives 350, still above the floor, so nothing happens.
    if (timerRecord->getY() + static_cast<float>(timerRecord->getVinyl()->getHeight())
        < propertyFloat("memory_floor_y"))
        return;
    // The record shatters once; later calls only reach endRound, which ignores every call after
    // the first.
    if (!timerRecord->isShattered())
        shatterTimerRecord();
    endRound(false);
}

void ScreenMemory::shatterTimerRecord()
{
    timerRecord->shatter();
    shatterSample->play();
    // The record is raised by the shatter offset and stopped, so it stays where it broke.
    timerRecord->setPosition(timerRecord->getX(),
        timerRecord->getY() - propertyFloat("record_shattered_offset_y"));
    timerRecord->setSpeed(0);
    timerRecord->setAcceleration(0);
}

void ScreenMemory::endRound(bool won)
{
    if (ending)
        return;
    // ending also blocks cover clicks and togglePause while the delay runs.
    ending = true;
    timers.after(roundEndDelayMs, [this, won] { onRoundEnd(won); });
}

// The application deletes the round (once the pass is over) and goes on
// with the next level.
void ScreenMemory::onRoundEnd(bool won)
{
    // A win draws 1 to 6 through prizeFor, which never returns noPrize, so announce always finds a
    // prize name. A loss gives noPrize.
    const int prize = won ? prizeFor(randomInt(1, 6)) : noPrize;
    announce(won, prize);
    // Nothing of the round may fire once it is over.
    timers.cancelAll();
    gameFlow.endMemoryGame(prize);
}

void ScreenMemory::announce(bool won, int prize)
{
    Guide* guide = application->getPindle();
    if (!guide)
        return;
    if (!won) {
        guide->say(resources().getString("bonusRound_lose"), false, false);
        return;
    }
    std::string text = resources().getString("bonusRound_win");
    // Example: clocksPrize 3 minus goldPrize 1 is index 2, so the text uses the string
    // bonusRound_prize_clocks.
    replaceAll(text, "VAR1",
        resources().getString("bonusRound_prize_" + std::string(prizeNames[prize - goldPrize])));
    guide->say(text, false, false);
}

int ScreenMemory::prizeFor(int drawn)
{
    // While its stage is locked, each drawn prize falls back down a chain. Example: a draw of 2
    // with platinum locked gives gold if gold is unlocked, otherwise turntables. A draw of 4 tries
    // platinumCleaner, then cleaners, then turntables. A draw of 6, or any other value, gives
    // turntables.
    switch (drawn) {
    case goldPrize:
        return goldOrLess();
    case platinumPrize:
        return isUnlocked(platinumStage) ? platinumPrize : goldOrLess();
    case clocksPrize:
        return isUnlocked(clockStage) ? clocksPrize : turntablesPrize;
    case platinumCleanerPrize:
        if (isUnlocked(platinumCleanerStage))
            return platinumCleanerPrize;
        return isUnlocked(cleanerStage) ? cleanersPrize : turntablesPrize;
    case cleanersPrize:
        return isUnlocked(cleanerStage) ? cleanersPrize : turntablesPrize;
    default:
        return turntablesPrize;
    }
}
