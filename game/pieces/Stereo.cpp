/*
 * Assembles the stereo from a background sprite, two speakers, a red multiplier label and a
 * playing sprite, and moves, shows and tints them together. setTurntable slides a caught turntable
 * onto the deck, raises the multiplier and pops the playing sprite once the slide ends.
 * removeTurntable drops the turntable, shrinks the playing sprite away and resets the multiplier
 * to 1. animatePlaying runs only while the background is visible, so show() is what starts it
 * after the stereo has been hidden.
 */
#include "game/pieces/Stereo.h"

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/pieces/RecordHolder.h"

#include <string>
#include <utility>

namespace {

constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr float turntableOffsetX = 30;
constexpr float slideEasing = -2;
constexpr float leaveSpeed = 9;

}

Stereo::Stereo(Engine* engine)
    : SpriteContainer(engine)
    , leftSpeaker(engine)
    , rightSpeaker(engine)
{
    const int backgroundZ = propertyInt("z_background");
    mainSprite = engine->addSpriteByKey("stereoBackground");
    mainSprite->setZ(backgroundZ);
    BitmapFont* font = engine->addFontByKey("font_default");
    multiplierLabel = std::make_unique<Label>(engine, font, red);
    // One above the speakers' depth, so the text draws over them.
    multiplierLabel->setZ(propertyInt("z_speaker") + 1);
    playingSprite = engineOwned(engine, engine->addSpriteByKey("turntable_playing"));
    playingSprite->loadSpriteFile(resources().getAsset("sprite_turntable_playing"));
    playingSprite->setPosition(propertyIntAsFloat("turntable_playing_x"), propertyIntAsFloat("turntable_playing_y"));
    playingSprite->setZ(backgroundZ);
    // Lays out the speakers and label around the stereo's current position now that all of them
    // exist.
    setPosition(getX(), getY());
    updateMultiplierText();
    mainSprite->hide();
    leftSpeaker.hide();
    rightSpeaker.hide();
    multiplierLabel->hide();
    // The background is visible by the time animatePlaying checks, so this also starts the pop-up.
    show();
}

Stereo::~Stereo() = default;

void Stereo::setPosition(float x, float y)
{
    SpriteContainer::setPosition(x, y);
    leftSpeaker.setPosition(x, y);
    rightSpeaker.setPosition(x + propertyIntAsFloat("stereo_rightSpeaker_offsetX"), y);
    multiplierLabel->setPosition(x + propertyIntAsFloat("stereo_multiplier_offsetX"),
        y + propertyIntAsFloat("stereo_multiplier_offsetY"));
}

void Stereo::hide()
{
    mainSprite->hide();
    leftSpeaker.hide();
    rightSpeaker.hide();
    multiplierLabel->hide();
    playingSprite->hide();
    if (turntable)
        turntable->hide();
}

void Stereo::show()
{
    mainSprite->show();
    leftSpeaker.show();
    rightSpeaker.show();
    multiplierLabel->show();
    if (turntable)
        turntable->show();
    animatePlaying();
}

// Behind another screen nothing pops up: showing the stereo does it.
void Stereo::animatePlaying()
{
    if (!mainSprite->isVisible())
        return;
    const float turntableScaleSpeed = propertyFloat("turntableScaleSpeed");
    const float settleSpeed = propertyFloat("computerScaleSpeed");
    Sprite* playing = playingSprite.get();
    playing->show();
    // Colour, scale, any slide left over from removeTurntable, and position are all reset, so each
    // pop-up starts from the same state.
    playing->setColour(opaqueWhite);
    playing->setScale(0.5f);
    playing->stopSliding();
    playing->setPosition(propertyIntAsFloat("turntable_playing_x"), propertyIntAsFloat("turntable_playing_y"));
    // Grows to full size, then settles to 0.7 at computerScaleSpeed; the empty inner callback ends
    // the chain.
    playing->growTo(1, 1, turntableScaleSpeed,
        [playing, settleSpeed] { playing->growTo(0.7f, 0.7f, settleSpeed, {}); });
}

void Stereo::fade(std::uint32_t argb, float speed, std::function<void()> callback)
{
    SpriteContainer::fade(argb, speed, std::move(callback));
    // The playing sprite fades alongside the container's own fade.
    playingSprite->fadeTo(argb, speed);
}

void Stereo::setColour(std::uint32_t argb)
{
    // Speakers and label keep their colour; only the background and playing sprite are tinted.
    mainSprite->setColour(argb);
    playingSprite->setColour(argb);
}

void Stereo::setTurntable(std::unique_ptr<RecordHolder> holder)
{
    turntable = std::move(holder);
    // The pop-up waits until the half-length slide ends; the callback captures this, so the stereo
    // must outlive the slide.
    turntable->slideOverEasedThen(getX() + turntableOffsetX, getY() + propertyIntAsFloat("stereo_turntable_offsetY"),
        propertyFloat("coverSlideLength") * 0.5f, slideEasing, [this] { animatePlaying(); });
    // One above the stereo, so the turntable draws on top of it.
    turntable->setZ(getZ() + 1);
    // Each turntable adds one, so two in a row give a multiplier of 3.
    ++multiplier;
    updateMultiplierText();
}

void Stereo::removeTurntable()
{
    turntable.reset();
    Sprite* playing = playingSprite.get();
    // The playing sprite hides itself only when the shrink ends.
    playing->growTo(0, 0, propertyFloat("turntableScaleSpeed"), [playing] { playing->hide(); });
    // Shrinking from its corner, it moves to where its middle was.
    playing->slideTo(playing->getX() + playing->getWidth() * 0.5f,
        playing->getY() + static_cast<float>(playing->getHeight()) * 0.5f, leaveSpeed);
    multiplier = 1;
    updateMultiplierText();
}

void Stereo::updateMultiplierText()
{
    // A multiplier of 1 shows nothing; 3 shows "multiplier: 3x".
    multiplierLabel->setText(multiplier == 1 ? "" : "multiplier: " + std::to_string(multiplier) + "x");
}
