/*
 * A button that runs its clicked signal when a press begun on it is released on it; a release
 * elsewhere only restores its look.
 */
#include "engine/SignalButton.h"

#include "engine/Sprite.h"

SignalButton::SignalButton(Engine* engine, const std::string& imageKey, std::function<void()> callback)
    : Button(engine, imageKey, nullptr)
{
    if (callback)
        clicked.connect(std::move(callback));
}

SignalButton::~SignalButton() = default;

bool SignalButton::onMouseDown(int x, int y)
{
    if (!hits(x, y))
        return false;
    pressed = true;
    updateLook();
    playPressSamples();
    return true;
}

bool SignalButton::onMouseUp(int x, int y)
{
    // A release counts only after a press accepted here, and never while the main sprite is
    // hidden.
    if (!pressed || !mainSprite->isVisible())
        return false;
    const bool hit = hits(x, y);
    pressed = false;
    updateLook();
    if (!hit)
        return false;
    onClick();
    return true;
}

void SignalButton::onClick()
{
    clicked();
}
