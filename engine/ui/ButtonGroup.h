#pragma once

#include <vector>

class Button;
class Engine;

// Buttons laid out and handled together: every button sees each mouse
// event. The group registers its buttons with the engine's controls and
// has the engine delete them when the group goes.
class ButtonGroup {
public:
    explicit ButtonGroup(Engine* engine);
    ~ButtonGroup();
    ButtonGroup(const ButtonGroup&) = delete;
    ButtonGroup& operator=(const ButtonGroup&) = delete;

    // The group takes the button over.
    void add(Button* button);
    // One below the other from (x, y), one pixel apart.
    void stackVertically(float x, float y);
    void showButtons();
    void hideButtons();
    void setZ(int z);
    void onMouseDown(float x, float y);
    void onMouseUp(float x, float y);
    void showAll();
    void hideAll();

private:
    std::vector<Button*> buttons;
    Engine* engine;
};
