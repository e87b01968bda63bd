/*
 * A Button with a white caption text sprite beside it, at the radioButton_textOffset properties
 * from the button. The caption moves and takes depth with the button, and the destructor gives it
 * back to the engine. A release over the pressed button sets selected before the base handles the
 * release. updateLook then keeps the pressed look while selected.
 */
#include "engine/ui/RadioButton.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/TextSprite.h"

namespace {

constexpr std::uint32_t captionColour = 0xFFFFFFFF;
constexpr int captionWrapWidth = 5000;

}

RadioButton::RadioButton(Engine* engine, const std::string& caption, BitmapFont* font)
    : Button(engine, "radioButton", nullptr)
    , caption(engine->addTextSprite(caption, font, 0, 0, captionColour, captionWrapWidth))
{
}

RadioButton::~RadioButton()
{
    engine->removeTextSprite(caption);
}

void RadioButton::setPosition(float x, float y)
{
    Button::setPosition(x, y);
    const ResourceManager& resources = ResourceManager::instance();
    caption->setPosition(x + resources.getPropertyFloat("radioButton_textOffset_x"),
        y + resources.getPropertyFloat("radioButton_textOffset_y"));
}

void RadioButton::setZ(int z)
{
    Button::setZ(z);
    caption->setZ(z);
}

bool RadioButton::onMouseUp(int x, int y)
{
    // Checked before the base handles the release. A release away from the button leaves selected
    // unchanged, and a click never clears it.
    if (pressed && hits(x, y))
        selected = true;
    return Button::onMouseUp(x, y);
}

void RadioButton::updateLook()
{
    // Selected or pressed wins over hover; hover wins over normal.
    if (selected || pressed)
        lookPressed();
    else if (hovered)
        lookHover();
    else
        lookNormal();
}
