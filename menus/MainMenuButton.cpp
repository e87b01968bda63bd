/*
 * Forwards each look, placement and mouse call to the lamp (the SignalButton base) and then to its
 * caption button, so the pair acts as one entry; both are built with the same click callback.
 */
#include "menus/MainMenuButton.h"

#include "engine/Sprite.h"

MainMenuButton::MainMenuButton(Engine* engine, const std::string& captionKey, std::function<void()> callback)
    : SignalButton(engine, "button_mainMenu_LED", callback)
    , caption(engine, captionKey, callback)
{
}

MainMenuButton::~MainMenuButton() = default;

void MainMenuButton::setPosition(float x, float y)
{
    SignalButton::setPosition(x, y);
    // The caption starts where the lamp ends: a lamp at x = 100 that is 20 wide puts the caption
    // at x = 120, on the same top line.
    caption.setPosition(x + mainSprite->getWidth(), y);
}

Sprite* MainMenuButton::getSprite() const
{
    return caption.getSprite();
}

bool MainMenuButton::intersectsRect(float left, float top, float right, float bottom) const
{
    // The entry is hit when either picture overlaps the rectangle.
    return SignalButton::intersectsRect(left, top, right, bottom) || caption.intersectsRect(left, top, right, bottom);
}

void MainMenuButton::hide()
{
    SignalButton::hide();
    caption.hide();
}

void MainMenuButton::show()
{
    SignalButton::show();
    caption.show();
}

void MainMenuButton::setZ(int z)
{
    SignalButton::setZ(z);
    caption.setZ(z);
}

void MainMenuButton::setColour(std::uint32_t argb)
{
    SignalButton::setColour(argb);
    caption.setColour(argb);
}

void MainMenuButton::fade(std::uint32_t argb, float speed, std::function<void()> callback)
{
    SignalButton::fade(argb, speed, callback);
    caption.fade(argb, speed, callback);
}

void MainMenuButton::lookNormal()
{
    SignalButton::lookNormal();
    caption.lookNormal();
}

void MainMenuButton::lookHover()
{
    SignalButton::lookHover();
    caption.lookHover();
}

void MainMenuButton::lookPressed()
{
    SignalButton::lookPressed();
    caption.lookPressed();
}

void MainMenuButton::clearPressed()
{
    SignalButton::clearPressed();
    caption.clearPressed();
}

bool MainMenuButton::onMouseDown(int x, int y)
{
    // Both calls run before the results are joined, so each button sees the press; a short-circuit
    // would leave the caption unpressed whenever the lamp took it.
    const bool lampTook = SignalButton::onMouseDown(x, y);
    const bool captionTook = caption.onMouseDown(x, y);
    return lampTook || captionTook;
}

bool MainMenuButton::onMouseUp(int x, int y)
{
    // When the lamp did not take the release, the caption's answer is the entry's answer.
    if (!SignalButton::onMouseUp(x, y))
        return caption.onMouseUp(x, y);
    // A press on the caption was the lamp's too: it must not click later.
    caption.clearPressed();
    return true;
}
