#pragma once

#include "engine/SpriteContainer.h"
#include "engine/ui/Control.h"
#include "engine/ui/SignalButton.h"

#include <memory>
#include <string>
#include <vector>

class BitmapFont;
class Label;

// A column of text items over a background picture, the selected one under
// a highlight, with up and down buttons beside it that move the selection.
// As many rows show as the picture holds; the rows shown follow the
// selection. A text wider than a row is shown cut, and kept whole. The
// owner hands it the mouse buttons.
class Listbox : public Control, public SpriteContainer {
public:
    // How wide an item's text may be; how far right of the box's left edge
    // a click still picks an item.
    static constexpr int itemAreaWidth = 300;

    explicit Listbox(Engine* engine);
    ~Listbox() override;

    // The first item added is selected.
    void addItem(const std::string& text);
    // The selection keeps its number where it can, else moves to the last
    // item; none when the list is empty. An index outside the list is ignored.
    void removeItem(int index);
    // Throws std::runtime_error for an index outside the list.
    void select(int index);
    // Nothing selected, until a click or a select.
    void clearSelection();
    void selectPrevious();
    void selectNext();

    int itemCount() const { return static_cast<int>(items.size()); }
    int getSelectedIndex() const { return selected; }
    std::string getItemText(int index) const;
    // Empty when nothing is selected.
    std::string getSelectedText() const;

    // The first item shown and how many rows the picture holds.
    int getFirstShown() const { return firstShown; }
    int rowsShown() const;

    // True when a button or a shown item's row inside the picture took the
    // press.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);

    void setPosition(float x, float y) override;
    void hide() override;
    void show() override;
    void setZ(int z) override;
    bool intersectsRect(float left, float top, float right, float bottom) const override;
    int getZ() const override;
    // The list box has no looks of its own; its buttons have.
    void updateLook() override;

private:
    void layout();
    // The selection stays among the rows shown.
    void scrollToSelection();
    bool isShownRow(int index) const;
    // Items in the rows shown and the highlight show while the box does.
    void showRows();
    bool hasSelection() const { return selected >= 0; }
    float spacing() const;

    std::vector<std::string> texts;
    std::vector<std::unique_ptr<Label>> items;
    SignalButton upButton;
    SignalButton downButton;
    BitmapFont* font;
    Sprite* highlight = nullptr;
    int selected = -1;
    int firstShown = 0;
};
