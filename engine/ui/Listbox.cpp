#include "engine/ui/Listbox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"

#include <stdexcept>

namespace {

constexpr std::uint32_t itemColour = 0xFFFFFFFF;
// Item texts sit a little above their rows.
constexpr float itemRaise = 6;
// How far right of its left edge a click still picks an item.
constexpr float itemAreaWidth = 300;

}

Listbox::Listbox(Engine* engine)
    : SpriteContainer(engine)
    , upButton(engine, "button_listbox_up", [this] { selectPrevious(); })
    , downButton(engine, "button_listbox_down", [this] { selectNext(); })
    , font(engine->addFontByKey("font_default"))
{
    mainSprite = engine->addSpriteByKey("listboxBackground");
    engine->addControl(&upButton);
    engine->addControl(&downButton);
    highlight = engine->addSpriteByKey("listboxHighlight");
    highlight->hide();
    show();
}

Listbox::~Listbox()
{
    items.clear();
    engine->removeControl(&upButton, true);
    engine->removeControl(&downButton, true);
    engine->removeSprite(highlight);
}

void Listbox::addItem(const std::string& text)
{
    auto item = std::make_unique<Label>(engine, font, itemColour);
    item->setText(text);
    item->setDropShadow(false);
    items.push_back(std::move(item));
    if (!hasSelection())
        selected = 0;
    layout();
}

void Listbox::removeItem(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    items.erase(items.begin() + index);
    if (items.empty())
        selected = -1;
    else if (selected >= itemCount())
        --selected;
    layout();
}

void Listbox::select(int index)
{
    if (index < 0 || index >= itemCount())
        throw std::runtime_error("Specified index is out of range of list box.");
    selected = index;
    layout();
}

void Listbox::clearSelection()
{
    selected = -1;
    layout();
}

void Listbox::selectPrevious()
{
    if (selected > 0)
        --selected;
    layout();
}

void Listbox::selectNext()
{
    if (hasSelection() && selected < itemCount() - 1)
        ++selected;
    layout();
}

std::string Listbox::getItemText(int index) const
{
    return items.at(static_cast<std::size_t>(index))->getText();
}

std::string Listbox::getSelectedText() const
{
    return hasSelection() ? getItemText(selected) : std::string();
}

bool Listbox::onMouseDown(int x, int y)
{
    if (upButton.onMouseDown(x, y) || downButton.onMouseDown(x, y))
        return true;
    const float left = getX();
    const float top = getY();
    const auto pointX = static_cast<float>(x);
    const auto pointY = static_cast<float>(y);
    if (pointX <= left || pointX >= left + itemAreaWidth)
        return false;
    const float rowHeight = spacing();
    for (int row = 0; row < itemCount(); ++row) {
        const float rowTop = top + static_cast<float>(row) * rowHeight;
        if (pointY > rowTop && pointY < rowTop + rowHeight) {
            selected = row;
            layout();
            return true;
        }
    }
    return false;
}

bool Listbox::onMouseUp(int x, int y)
{
    return upButton.onMouseUp(x, y) || downButton.onMouseUp(x, y);
}

void Listbox::setPosition(float x, float y)
{
    SpriteContainer::setPosition(x, y);
    layout();
}

void Listbox::hide()
{
    SpriteContainer::hide();
    for (const auto& item : items)
        item->hide();
    highlight->hide();
    upButton.hide();
    downButton.hide();
}

void Listbox::show()
{
    SpriteContainer::show();
    for (const auto& item : items)
        item->show();
    highlight->setVisible(hasSelection());
    upButton.show();
    downButton.show();
}

void Listbox::setZ(int z)
{
    SpriteContainer::setZ(z);
    highlight->setZ(z + 1);
    for (const auto& item : items)
        item->setZ(z + 2);
    upButton.setZ(z + 1);
    downButton.setZ(z + 1);
}

bool Listbox::intersectsRect(float left, float top, float right, float bottom) const
{
    return SpriteContainer::intersectsRect(left, top, right, bottom);
}

void Listbox::updateLook()
{
}

void Listbox::layout()
{
    const float left = getX();
    const float top = getY();
    const float rowHeight = spacing();
    for (int row = 0; row < itemCount(); ++row)
        items[static_cast<std::size_t>(row)]->setPosition(left, top + static_cast<float>(row) * rowHeight - itemRaise);
    if (hasSelection()) {
        highlight->setPosition(left, top + rowHeight * static_cast<float>(selected));
        // A hidden list box keeps its highlight hidden until it shows.
        highlight->setVisible(isVisible());
    } else {
        highlight->hide();
    }
    const float right = left + mainSprite->getWidth();
    upButton.setPosition(right, top);
    downButton.setPosition(right, top + static_cast<float>(mainSprite->getHeight() - downButton.getSprite()->getHeight()));
    setZ(getZ());
}

float Listbox::spacing() const
{
    return propertyIntAsFloat("listboxSpacing");
}
