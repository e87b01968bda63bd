/*
 * Drives a button whose main sprite holds one frame per look, picked by state instead of by
 * animation. A mouse down over an enabled button sets pressed, shows the pressed frame and plays
 * the press sounds. The next mouse up clears pressed, reworks the look from the pressed and
 * hovered flags, and fires the click callback only when released over the button. The default
 * sounds sit in file-level pointers shared by all buttons.
 */
#include "engine/ui/Button.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/TFunctor.h"

namespace {

constexpr int lookCount = 3;

SoundSample* defaultHoverSample = nullptr;
SoundSample* defaultPressSample = nullptr;

// The button's own sample plays first, then the default; either may be null, and when both are set
// both play.
void playBoth(SoundSample* own, SoundSample* fallback)
{
    if (own)
        own->play();
    if (fallback)
        fallback->play();
}

}

Button::Button(Engine* engine, const std::string& imageKey, TFunctor* clickCallback)
    : SpriteContainer(engine)
    , clickCallback(clickCallback)
{
    mainSprite = engine->addSpriteByKey(imageKey);
    // The looks are frames the button chooses itself; the animation pass
    // never moves them.
    mainSprite->setAnimating(true);
    mainSprite->pauseAnimation();
    // One frame per look, so setFrame with a Look value picks it.
    Animation& looks = mainSprite->addAnimation(imageKey, false, 1);
    for (int look = 0; look < lookCount; ++look)
        looks.addFrame(1);
    mainSprite->setFrame(normalLook);
}

Button::~Button()
{
    // A button deleted by its owner must not stay in the hover pass.
    engine->removeControl(this, true);
}

void Button::setDefaultHoverSample(SoundSample* sample)
{
    defaultHoverSample = sample;
}

void Button::setDefaultPressSample(SoundSample* sample)
{
    defaultPressSample = sample;
}

void Button::lookNormal()
{
    mainSprite->setFrame(normalLook);
}

void Button::lookHover()
{
    // Returning early makes the hover sounds play once, on the change to hover, not on every
    // updateLook while hovered.
    if (mainSprite->getFrame() == hoverLook)
        return;
    mainSprite->setFrame(hoverLook);
    if (mainSprite->isVisible() && enabled)
        playBoth(hoverSample, defaultHoverSample);
}

void Button::lookPressed()
{
    mainSprite->setFrame(pressedLook);
}

bool Button::hits(int x, int y) const
{
    const auto pointX = static_cast<float>(x);
    const auto pointY = static_cast<float>(y);
    // A point test: a zero-size rectangle at (x, y), through the overridden intersectsRect.
    return intersectsRect(pointX, pointY, pointX, pointY);
}

bool Button::pressIfHit(int x, int y)
{
    if (!hits(x, y))
        return false;
    pressed = true;
    updateLook();
    playBoth(pressSample, defaultPressSample);
    return true;
}

bool Button::releaseOver(int x, int y)
{
    // The hit is taken before the press ends; pressed is cleared even off the button, so a release
    // elsewhere cancels the click and drops the look back to hover or normal.
    const bool hit = hits(x, y);
    pressed = false;
    updateLook();
    return hit;
}

bool Button::onMouseDown(int x, int y)
{
    return enabled && pressIfHit(x, y);
}

bool Button::onMouseUp(int x, int y)
{
    // A release with no press before it does nothing, not even a look change; enabled is not
    // checked here.
    if (!pressed || !releaseOver(x, y))
        return false;
    // The callback may delete this button: nothing of it is touched after.
    if (clickCallback)
        clickCallback->invoke(0);
    return true;
}

void Button::clearPressed()
{
    pressed = false;
}

bool Button::intersectsRect(float left, float top, float right, float bottom) const
{
    return SpriteContainer::intersectsRect(left, top, right, bottom);
}

int Button::getZ() const
{
    return SpriteContainer::getZ();
}

void Button::updateLook()
{
    // Pressed wins over hovered: a pressed button under the mouse shows the pressed look.
    if (pressed)
        lookPressed();
    else if (hovered)
        lookHover();
    else
        lookNormal();
}

void Button::showAndEnable()
{
    if (visibilityFollowsEnabling)
        show();
    enabled = true;
}

void Button::hideAndDisable()
{
    if (visibilityFollowsEnabling)
        hide();
    enabled = false;
}
