/*
 * A SignalButton with a label sprite beside it; its look shows the checked flag, which a click
 * toggles while the box is enabled.
 */
#include "engine/ui/CheckBox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

CheckBox::CheckBox(Engine* engine, const std::string& imageKey, const std::string& labelKey,
    std::function<void()> callback)
    : SignalButton(engine, imageKey, std::move(callback))
    , label(nullptr)
    , labelOffsetY(propertyFloat("checkboxLabelOffset_y"))
{
    // In the constructor body this reaches CheckBox::updateLook, so the box starts at the normal
    // look.
    updateLook();
    const std::string labelFile = ResourceManager::instance().getAsset(labelKey);
    label = engine->addSprite(labelFile, labelFile, false, false, false);
}

CheckBox::~CheckBox()
{
    engine->removeSprite(label);
}

void CheckBox::setPosition(float x, float y)
{
    SignalButton::setPosition(x, y);
    // The x offset is read again on every move; the y offset comes from construction or
    // setLabelOffsetY.
    label->setPosition(x + propertyFloat("checkboxLabelOffset_x"), y + labelOffsetY);
}

void CheckBox::setZ(int z)
{
    SignalButton::setZ(z);
    label->setZ(z);
}

bool CheckBox::onMouseUp(int x, int y)
{
    const bool clicked = SignalButton::onMouseUp(x, y);
    // The base release does not check enabled, so it is checked here before toggling.
    if (clicked && enabled) {
        checked = !checked;
        updateLook();
    }
    return clicked;
}

void CheckBox::updateLook()
{
    if (checked)
        lookPressed();
    else
        lookNormal();
}

void CheckBox::onClick()
{
}
