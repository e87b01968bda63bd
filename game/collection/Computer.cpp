/*
 * Builds the computer gadget from a sprite, two text labels sharing one bitmap font, and a power
 * button, and moves, shows, layers and scales them together. The constructor places the parts
 * around the container's position. It then applies the configured scale through the nested
 * growable, which resizes the picture, both labels and the button at once. Placement offsets are
 * multiplied by the button's x scale, so they follow that shared scale. Mouse presses reach only
 * the power button, whose callback hands control back to the collection flow.
 */
#include "game/collection/Computer.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/SignalButton.h"
#include "shell/CollectionFlow.h"
#include "state/Inventory.h"

#include <stdexcept>

namespace {

const char* const menuText = "Show:\n|---------\n| [ALL]\n|---------\n| Rock\n|---------\n| Jazz\n|---------\n"
                             "| Disco\n|---------\n| Hip hop\n|---------\n| Reggae\n|---------\n| Country\n"
                             "|---------\n| Folk\n|---------";
constexpr int labelsAboveGadget = 1000;

BitmapFont* computerFont(Engine* engine)
{
    // A missing font stops construction with the engine's error text instead of leaving a null
    // font.
    BitmapFont* font = engine->addFontByKey("font_computer");
    if (!font)
        throw std::runtime_error(engine->getErrorText());
    return font;
}

std::unique_ptr<Label> screenText(Engine* engine, BitmapFont* font, const std::string& text)
{
    auto label = std::make_unique<Label>(engine, font,
        static_cast<std::uint32_t>(propertyInt("computerText_color")));
    label->setDropShadow(false);
    // One above the computer picture, so the text draws over its screen; setZ later moves the
    // labels 1000 above instead.
    label->setZ(propertyInt("z_computer") + 1);
    label->setText(text);
    return label;
}

}

Computer::Computer(Engine* engine, const Inventory& inventory, CollectionFlow& collectionFlow)
    : SpriteContainer(engine)
{
    mainSprite = engine->addSpriteByKey("computer");
    mainSprite->setPosition(propertyFloat("miniComputer_x"), propertyFloat("miniComputer_y"));
    mainSprite->setZ(propertyInt("z_computer"));
    font = computerFont(engine);
    // The list text is read from the inventory once, here; nothing in this file refreshes it.
    listLabel = screenText(engine, font, inventory.listCovers("all"));
    menuLabel = screenText(engine, font, menuText);
    // The callback keeps a reference, so collectionFlow must outlive the button.
    powerButton = std::make_unique<SignalButton>(engine, "button_computerPower", [&collectionFlow] {
        collectionFlow.closeInventoryComputer();
    });
    powerButton->setZ(propertyInt("z_computer") + 1);
    engine->addControl(powerButton.get());
    show();
    // Re-places the labels and the button at the container's current spot now that they exist.
    setPosition(getX(), getY());
    // Set through wholeScale rather than the container so every part gets the same factor.
    const float scale = propertyFloat("miniComputer_scale");
    wholeScale.setScaleX(scale);
    wholeScale.setScaleY(scale);
    engine->addGrowable(&wholeScale);
}

// The labels and the power button (which leaves the controls) go with
// their members.
Computer::~Computer()
{
    // The engine holds the address of wholeScale, which dies with this object, so it leaves the
    // growth pass first.
    engine->removeGrowable(&wholeScale);
}

void Computer::setPosition(float x, float y)
{
    // Offsets scale with the button's x factor, which WholeScale keeps equal to the picture's;
    // e.g. x 100, offset 40 and scale 0.5 put the list at 120.
    const float scale = powerButton->getScaleX();
    SpriteContainer::setPosition(x, y);
    const float textY = y + propertyFloat("computerText_offset_y") * scale;
    listLabel->setPosition(x + propertyFloat("computerText_offset_x") * scale, textY);
    menuLabel->setPosition(x + propertyFloat("computerMenu_offset_x2") * scale, textY);
    powerButton->setPosition(x + propertyFloat("button_computerPower_offset_x") * scale,
        y + propertyFloat("button_computerPower_offset_y") * scale);
}

void Computer::hide()
{
    SpriteContainer::hide();
    listLabel->hide();
    menuLabel->hide();
    powerButton->hide();
}

void Computer::show()
{
    SpriteContainer::show();
    listLabel->show();
    menuLabel->show();
    powerButton->show();
}

void Computer::setZ(int z)
{
    SpriteContainer::setZ(z);
    // Only the labels follow; the power button keeps the z it was given at construction.
    listLabel->setZ(z + labelsAboveGadget);
    menuLabel->setZ(z + labelsAboveGadget);
}

bool Computer::onMouseDown(int x, int y)
{
    return powerButton->onMouseDown(x, y);
}

bool Computer::onMouseUp(int x, int y)
{
    return powerButton->onMouseUp(x, y);
}

Computer::WholeScale::WholeScale(Computer& computer)
    : computer(computer)
{
}

float Computer::WholeScale::getScaleX() const
{
    return computer.mainSprite->getScaleX();
}

float Computer::WholeScale::getScaleY() const
{
    return computer.mainSprite->getScaleY();
}

void Computer::WholeScale::setScaleX(float scale)
{
    computer.mainSprite->setScaleX(scale);
    computer.listLabel->setScale(scale);
    computer.menuLabel->setScale(scale);
    computer.powerButton->setScaleX(scale);
}

void Computer::WholeScale::setScaleY(float scale)
{
    computer.mainSprite->setScaleY(scale);
    computer.powerButton->setScaleY(scale);
}
