/*
 * Keeps the added buttons in the order they were added and registers each with the engine's
 * controls. Layout, visibility, z and mouse events go to all of them; the destructor hands each
 * back through removeControl.
 */
#include "engine/ui/ButtonGroup.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

ButtonGroup::ButtonGroup(Engine* engine)
    : engine(engine)
{
}

ButtonGroup::~ButtonGroup()
{
    for (Button* button : buttons)
        engine->removeControl(button, false);
}

void ButtonGroup::add(Button* button)
{
    buttons.push_back(button);
    engine->addControl(button);
}

void ButtonGroup::stackVertically(float x, float y)
{
    float top = y;
    for (Button* button : buttons) {
        button->setPosition(x, top);
        // Each next top is the last top plus that sprite's height plus one: heights 40 and 30 from
        // y = 100 give tops 100 and 141.
        top += static_cast<float>(button->getSprite()->getHeight() + 1);
    }
}

void ButtonGroup::showButtons()
{
    for (Button* button : buttons)
        button->show();
}

void ButtonGroup::hideButtons()
{
    for (Button* button : buttons)
        button->hide();
}

void ButtonGroup::setZ(int z)
{
    for (Button* button : buttons)
        button->setZ(z);
}

void ButtonGroup::onMouseDown(float x, float y)
{
    // Every button gets the event, even after one has taken it, and the results are dropped.
    for (Button* button : buttons)
        button->onMouseDown(static_cast<int>(x), static_cast<int>(y));
}

void ButtonGroup::onMouseUp(float x, float y)
{
    for (Button* button : buttons)
        button->onMouseUp(static_cast<int>(x), static_cast<int>(y));
}

void ButtonGroup::showAll()
{
    for (Button* button : buttons)
        button->showAndEnable();
}

void ButtonGroup::hideAll()
{
    for (Button* button : buttons)
        button->hideAndDisable();
}
