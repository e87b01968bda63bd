/*
 * Builds a genre crate from a set of four sprite pictures, tracks the covers filed into it, and
 * plays the level-end emptying. addRecord and removeRecord keep the records list and rebuild the
 * stack sprite and the count label through updateCountLabel. empty schedules each cover's exit on
 * the shared screen timers at startDelay(i), followed by a crash sound, a fade and a z restore.
 * Each visual setter forwards to the sub-sprites so the parts move, fade and hide together.
 */
#include "game/pieces/Crate.h"

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/pieces/RecordHolder.h"
#include "engine/ui/StarBursts.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int pictureCount = 4;
constexpr int noteCount = 12;
constexpr int fullCount = 10;
constexpr int burstStars = 17;
constexpr float noteHertz = 44100;
constexpr float pitchStep = 0.2f;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr float emptiedScale = 0.6f;
constexpr float scoreCardX = 861;
constexpr float scoreCardY = 207;
constexpr float coverFadeSpeed = 2;
constexpr float crateFadeSpeed = 4;
constexpr std::uint32_t restoreZAfter = 1000;

// A cheat offset added to every count the crate shows and to the fullness check.
int freeRecords()
{
    return propertyInt("cheat_freeRecords");
}

}

Crate::Crate(Engine* engine, int genre, BitmapFont* labelFont, int positionNumber, int order,
    CoverArrival coverArrived, PendingTimers& screenTimers, StarBursts& bursts)
    : SpriteContainer(engine)
    , coverArrived(std::move(coverArrived))
    , timers(screenTimers)
    , bursts(&bursts)
{
    // A positionNumber of 5 gives picture "1", so the crates cycle through the four pictures.
    const std::string picture = std::to_string(positionNumber % pictureCount);
    mainSprite = engine->addSpriteByKey("crate_" + picture);
    frontSprite = engineOwned(engine, engine->addSpriteByKey("crate_front_" + picture));
    fullMessage = engineOwned(engine, engine->addSpriteByKey("fullCrateMessage"));
    fullMessage->hide();
    genreIcon = std::make_unique<GenreIcon>(engine, genre);
    countLabel = std::make_unique<Label>(engine, labelFont, opaqueWhite);
    countLabel->setDropShadow(true);
    countLabel->show();
    updateCountLabel();
    setPosition(getX(), getY());
    setZ(propertyInt("z_crate"));
    loadNotes(order);
    crashSample = engine->addSample(resources().getAsset("crateCrash"), "crateCrash", false);
}

Crate::~Crate() = default;

void Crate::loadNotes(int order)
{
    for (int n = 1; n <= noteCount; ++n) {
        const std::string number = std::to_string(n);
        // Each crate registers its twelve notes under names that carry its order, so the crates
        // keep separate note samples.
        SoundSample* note = engine->addSample(resources().getAsset("organ_" + number),
            "org" + std::to_string(order) + "_" + number, false);
        // Order 0 keeps the samples' own rate; order 2 plays at (1 + 0.2 * 2) * 44100 = 61740 Hz,
        // which is higher in pitch.
        if (order > 0)
            note->setFrequency((1 + pitchStep * static_cast<float>(order)) * noteHertz);
        notes.push_back(note);
    }
}

void Crate::setPosition(float x, float y)
{
    SpriteContainer::setPosition(x, y);
    frontSprite->setPosition(x, y);
    if (stackSprite)
        stackSprite->setPosition(x + propertyIntAsFloat("crate_records_offset_x"), y + propertyIntAsFloat("crate_records_offset_y"));
    const float iconX = x + propertyIntAsFloat("crate_genreIcon_offset_x");
    const float iconY = y + propertyIntAsFloat("crate_genreIcon_offset_y");
    genreIcon->setPosition(iconX, iconY);
    countLabel->setPosition(iconX + 24, iconY - 60);
    fullMessage->setPosition(x + propertyIntAsFloat("crate_fullMessage_offset_x"),
        y + propertyIntAsFloat("crate_fullMessage_offset_y"));
}

void Crate::hide()
{
    mainSprite->hide();
    countLabel->hide();
    genreIcon->hide();
    frontSprite->hide();
    if (stackSprite)
        stackSprite->hide();
    // show() does not bring the full message back; only showFullMessage does that.
    fullMessage->hide();
}

void Crate::show()
{
    mainSprite->show();
    countLabel->show();
    genreIcon->show();
    frontSprite->show();
    if (stackSprite)
        stackSprite->show();
}

// The layers stack upward from the crate's z; updateCountLabel puts each new stack at z + 1 so it
// keeps its slot.
void Crate::setZ(int z)
{
    mainSprite->setZ(z);
    if (stackSprite)
        stackSprite->setZ(z + 1);
    frontSprite->setZ(z + 2);
    genreIcon->setZ(z + 3);
    countLabel->setZ(z + 4);
    fullMessage->setZ(z + 5);
}

void Crate::fade(std::uint32_t argb, float speed, std::function<void()> callback)
{
    SpriteContainer::fade(argb, speed, std::move(callback));
    frontSprite->fadeTo(argb, speed);
    if (stackSprite)
        stackSprite->fadeTo(argb, speed);
    genreIcon->fadeTo(argb, speed);
    countLabel->getTextSprite()->fadeTo(argb, speed);
    fullMessage->fadeTo(argb, speed);
}

void Crate::setColour(std::uint32_t argb)
{
    mainSprite->setColour(argb);
    frontSprite->setColour(argb);
    if (stackSprite)
        stackSprite->setColour(argb);
    genreIcon->setColour(argb);
    countLabel->setColour(argb);
    fullMessage->setColour(argb);
}

int Crate::recordCount() const
{
    // Unlike the label, this counts added, which is reset each level, plus the pending cover,
    // rather than the records held.
    return freeRecords() + added + (pending ? 1 : 0);
}

void Crate::clearLevelCount()
{
    added = 0;
    pending = false;
}

void Crate::addRecord(RecordHolder* cover)
{
    pending = false;
    records.push_back(cover);
    ++added;
    // The message fires only when the count lands exactly on ten, so it appears as the count
    // passes ten and not again at eleven.
    if (freeRecords() + static_cast<int>(records.size()) == fullCount)
        showFullMessage();
    updateCountLabel();
}

void Crate::showFullMessage()
{
    fullMessage->show();
    fullMessage->setColour(transparentWhite);
    fullMessage->fadeTo(opaqueWhite, propertyIntAsFloat("clockFade_speed"));
    const float width = fullMessage->getWidth();
    const auto height = static_cast<float>(fullMessage->getHeight());
    bursts->burst(fullMessage->getX() + width * 0.5f, fullMessage->getY() + height * 0.5f, width, height,
        burstStars);
}

void Crate::removeRecord(RecordHolder* cover)
{
    records.remove(cover);
    updateCountLabel();
    cover->show();
}

void Crate::updateCountLabel()
{
    const int count = freeRecords() + static_cast<int>(records.size());
    // The label is capped at crate_capacity while the stack picture is clamped to 0..10: for
    // example, 14 records with a capacity of 12 show "12" and crate_records_10.
    countLabel->setNumber(std::min(count, propertyInt("crate_capacity")));
    // The old stack sprite is released before a new one is made for the current count.
    stackSprite.reset();
    stackSprite = engineOwned(engine, engine->addSpriteByKey("crate_records_" + std::to_string(std::clamp(count, 0,
        fullCount))));
    stackSprite->setPosition(getX() + propertyIntAsFloat("crate_records_offset_x"),
        getY() + propertyIntAsFloat("crate_records_offset_y"));
    stackSprite->setZ(getZ() + 1);
    // The new stack copies the crate's visibility, so a hidden crate stays hidden.
    stackSprite->setVisible(mainSprite->isVisible());
}

float Crate::startDelay(int i)
{
    // A downward parabola: i=0 gives 1, i=3 gives 750+1-75=676, and i=15 gives 3750+1-1875=1876 at
    // the peak. From i=31 it falls below zero, which is clamped to 1.
    const float delay = 250.0f * static_cast<float>(i) + 1 - (25.0f / 3.0f) * static_cast<float>(i * i);
    return delay > 0 ? delay : 1;
}

void Crate::empty()
{
    setZ(propertyInt("z_overlay") + 100);
    float crashTime = startDelay(0);
    float lastDelay = startDelay(0);
    int i = 0;
    // Iterates over a snapshot of the list; the removals themselves happen later on timers.
    for (RecordHolder* cover : std::vector<RecordHolder*>(records.begin(), records.end())) {
        // The crash waits for the latest start among the first twelve covers, which are the ones
        // that have notes.
        if (i < noteCount)
            crashTime = std::max(crashTime, startDelay(i));
        lastDelay = startDelay(i);
        emptyCover(cover, i);
        ++i;
    }
    timers.after(static_cast<std::uint32_t>(crashTime), [this] { crashSample->play(); });
    // The crate fades when the last cover starts, and its z returns to z_crate one second after
    // that.
    const auto fadeTime = static_cast<std::uint32_t>(lastDelay);
    timers.after(fadeTime, [this] { fade(transparentWhite, crateFadeSpeed, {}); });
    timers.after(fadeTime + restoreZAfter, [this] { setZ(propertyInt("z_crate")); });
}

void Crate::emptyCover(RecordHolder* cover, int i)
{
    // Each cover is cleared, shrunk to 0.6 and placed behind the crate at the empty-crate spot
    // before its delayed start.
    cover->clearRecord();
    cover->setScaleX(emptiedScale);
    cover->setScaleY(emptiedScale);
    cover->setZ(getZ() - 2);
    cover->setPosition(propertyFloat("emptyCrate_x") + 30,
        propertyFloat("emptyCrate_y") + 10);
    const auto delay = static_cast<std::uint32_t>(startDelay(i));
    const float slideLength = propertyFloat("coverSlideLength");
    // coverArrived is captured by copy so each callback keeps its own; arrival is reported only if
    // it was set.
    timers.after(delay, [cover, slideLength, arrived = coverArrived] {
        cover->slideOverEasedThen(scoreCardX, scoreCardY, slideLength, -2, [cover, arrived] {
            if (arrived)
                arrived(cover);
        });
    });
    timers.after(delay, [cover] { cover->fade(transparentWhite, coverFadeSpeed, {}); });
    timers.after(delay, [cover] { cover->show(); });
    // At its start time the cover shows, slides and fades toward the score card, leaves the list
    // and plays note i.
    timers.after(delay, [this, cover] { removeRecord(cover); });
    timers.after(delay, [this, i] { playSampleAt(notes, i); });
}
