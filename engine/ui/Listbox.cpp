/*
 * Keeps two vectors in step, the full texts and the Label items made from them, plus a selected
 * index and firstShown, the first item in view. Every change to items or selection ends in layout.
 * layout first scrolls so the selection lies among the rows shown, then places each label by its
 * distance from firstShown, places the highlight, shows only the rows in view and sets the buttons
 * at the picture's right edge. A mouse press goes to the buttons first and then to a row test.
 * rowsShown comes from the picture's height divided by the listboxSpacing property.
 */
#include "engine/ui/Listbox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint32_t itemColour = 0xFFFFFFFF;

}

// Each button's callback steps the selection and lays the box out again; the font loaded here is
// shared by every item label.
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
    // With no items nothing is selected yet, so show leaves the highlight hidden.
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
    // The label fits the text into the area minus the side offset twice; with an offset of 10 that
    // is 300 - 20 = 280 pixels. The label may show a cut text, but texts keeps the whole string
    // for getItemText.
    item->setTextWithin(text, itemAreaWidth - 2 * propertyInt("listboxTextOffset_x"));
    item->setDropShadow(false);
    items.push_back(std::move(item));
    texts.push_back(text);
    // Only the first item added to an empty selection gets selected; later additions leave the
    // selection alone.
    if (!hasSelection())
        selected = 0;
    layout();
}

void Listbox::removeItem(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    items.erase(items.begin() + index);
    texts.erase(texts.begin() + index);
    // The selection keeps its index, so it now names the next item. With A, B, C and B selected
    // (1), removing A leaves index 1 on C. With C selected (2), removing C gives 2 >= 2, so it
    // moves back to 1.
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
    // With no selection (-1) or at the first item nothing moves; layout still runs.
    if (selected > 0)
        --selected;
    layout();
}

void Listbox::selectNext()
{
    // Without a selection the down button does not make one; at the last item it stays put.
    if (hasSelection() && selected < itemCount() - 1)
        ++selected;
    layout();
}

std::string Listbox::getItemText(int index) const
{
    // at throws std::out_of_range for an index outside the list.
    return texts.at(static_cast<std::size_t>(index));
}

std::string Listbox::getSelectedText() const
{
    return hasSelection() ? getItemText(selected) : std::string();
}

bool Listbox::onMouseDown(int x, int y)
{
    // The buttons sit outside the item area, so they are asked first and a press they take never
    // reaches the rows.
    if (upButton.onMouseDown(x, y) || downButton.onMouseDown(x, y))
        return true;
    const float left = getX();
    const float top = getY();
    const auto pointX = static_cast<float>(x);
    const auto pointY = static_cast<float>(y);
    const auto areaRight = left + static_cast<float>(itemAreaWidth);
    // A point on or left of the left edge, at or right of the item area's end, or at or below the
    // picture's bottom misses. A point above the top is left to the row test below, which no row
    // passes.
    if (pointX <= left || pointX >= areaRight || pointY >= top + static_cast<float>(mainSprite->getHeight()))
        return false;
    const float rowHeight = spacing();
    // Only rows that hold an item are tested. With top 100, spacing 20 and firstShown 3, y 125
    // falls in row 1 (120 to 140) and selects item 4. Both bounds are exclusive, so y 120 itself
    // hits no row.
    for (int row = 0; row < rowsShown() && firstShown + row < itemCount(); ++row) {
        const float rowTop = top + static_cast<float>(row) * rowHeight;
        if (pointY > rowTop && pointY < rowTop + rowHeight) {
            selected = firstShown + row;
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
    // layout moves the labels, highlight and buttons along with the background.
    layout();
}

void Listbox::hide()
{
    SpriteContainer::hide();
    // After the base hide, isVisible is false, so showRows hides every item and the highlight.
    showRows();
    upButton.hide();
    downButton.hide();
}

void Listbox::show()
{
    SpriteContainer::show();
    showRows();
    upButton.show();
    downButton.show();
}

void Listbox::setZ(int z)
{
    SpriteContainer::setZ(z);
    // The background is at z, the highlight one above it and the texts above the highlight. The
    // buttons share the highlight's depth.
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

int Listbox::getZ() const
{
    return SpriteContainer::getZ();
}

void Listbox::updateLook()
{
}

int Listbox::rowsShown() const
{
    // Whole rows only. A picture 200 high with spacing 24 gives 8.33, so 8 rows. It is never below
    // 1, even when a row is taller than the picture.
    return std::max(1, static_cast<int>(static_cast<float>(mainSprite->getHeight()) / spacing()));
}

bool Listbox::isShownRow(int index) const
{
    return index >= firstShown && index < firstShown + rowsShown();
}

void Listbox::showRows()
{
    for (int index = 0; index < itemCount(); ++index) {
        Label& item = *items[static_cast<std::size_t>(index)];
        if (isVisible() && isShownRow(index))
            item.show();
        else
            item.hide();
    }
    // The highlight shows only while the box is visible and something is selected.
    highlight->setVisible(isVisible() && hasSelection());
}

void Listbox::scrollToSelection()
{
    if (hasSelection()) {
        // Scrolls up just enough for a selection above the view.
        firstShown = std::min(firstShown, selected);
        // Scrolls down just enough for a selection below the view. With 5 rows, firstShown 0 and
        // selected 7, firstShown becomes max(0, 3) = 3, so items 3 to 7 show.
        firstShown = std::max(firstShown, selected - rowsShown() + 1);
    }
    // The range is also kept inside the list. With 10 items and 5 rows, firstShown may lie from 0
    // to 5; with fewer items than rows it is 0.
    firstShown = std::clamp(firstShown, 0, std::max(0, itemCount() - rowsShown()));
}

// Each text stands its offset below its row's top: the data puts a name's
// capitals in the row's middle.
void Listbox::layout()
{
    // Must run first: every position below is taken relative to firstShown.
    scrollToSelection();
    const float left = getX();
    const float top = getY();
    const float rowHeight = spacing();
    const float textLeft = left + propertyFloat("listboxTextOffset_x");
    const float textDrop = propertyFloat("listboxTextOffset_y");
    for (int index = 0; index < itemCount(); ++index) {
        // Items before firstShown get negative rows and lie above the box; showRows hides them and
        // everything past the last shown row.
        const auto row = static_cast<float>(index - firstShown);
        items[static_cast<std::size_t>(index)]->setPosition(textLeft, top + row * rowHeight + textDrop);
    }
    if (hasSelection())
        highlight->setPosition(left, top + rowHeight * static_cast<float>(selected - firstShown));
    showRows();
    const float right = left + mainSprite->getWidth();
    upButton.setPosition(right, top);
    // The down button's bottom lines up with the picture's bottom.
    downButton.setPosition(right, top + static_cast<float>(mainSprite->getHeight() - downButton.getSprite()->getHeight()));
    // Reapplies the depths so that a label just made by addItem also gets z + 2.
    setZ(getZ());
}

float Listbox::spacing() const
{
    return propertyIntAsFloat("listboxSpacing");
}
