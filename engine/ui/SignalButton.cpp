/*
 * A Button whose click goes out through a boost signal. A press goes to pressIfHit. A release
 * fires the signal only when the button was pressed, its picture shows and releaseOver accepts the
 * point.
 */
#include "engine/ui/SignalButton.h"

#include "engine/Sprite.h"

SignalButton::SignalButton(Engine* engine, const std::string& imageKey, std::function<void()> callback)
    : Button(engine, imageKey, nullptr)
{
    // An empty callback is not connected, so the signal then has no slots and a click does
    // nothing.
    if (callback)
        clicked.connect(std::move(callback));
}

SignalButton::~SignalButton() = default;

bool SignalButton::onMouseDown(int x, int y)
{
    return pressIfHit(x, y);
}

bool SignalButton::onMouseUp(int x, int y)
{
    if (!pressed || !mainSprite->isVisible() || !releaseOver(x, y))
        return false;
    onClick();
    return true;
}

void SignalButton::onClick()
{
    clicked();
}
