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
// The owner hands it the mouse buttons.
class Listbox : public Control, public SpriteContainer {
public:
    explicit Listbox(Engine* engine);
    ~Listbox() override;

    // The first item added is selected.
    void addItem(const std::string& text);
    // The selection keeps its number where it can, else moves to the last
    // item; none when the list is empty. An index outside the list is ignored.
    void removeItem(int index);
    // Throws std::runtime_error for an index outside the list.
    void select(int index);
    void selectPrevious();
    void selectNext();

    int itemCount() const { return static_cast<int>(items.size()); }
    int getSelectedIndex() const { return selected; }
    std::string getItemText(int index) const;
    // Empty when nothing is selected.
    std::string getSelectedText() const;

    // True when a button or an item row took the press.
    bool onMouseDown(int x, int y);
    bool onMouseUp(int x, int y);

    void setPosition(float x, float y) override;
    void hide() override;
    void show() override;
    void setZ(int z) override;
    bool intersectsRect(float left, float top, float right, float bottom) const override;
    // The list box has no looks of its own; its buttons have.
    void updateLook() override;

private:
    void layout();
    bool hasSelection() const { return selected >= 0; }
    float spacing() const;

    std::vector<std::unique_ptr<Label>> items;
    SignalButton upButton;
    SignalButton downButton;
    BitmapFont* font;
    Sprite* highlight = nullptr;
    int selected = -1;
};
