#pragma once

#include "engine/ui/RadioButton.h"
#include "engine/ui/SignalButton.h"
#include "shell/Screen.h"

#include <memory>
#include <string>
#include <vector>

class Label;
class ScreenSplash;

// Asks a new profile which music it likes best, opened by the main menu
// right after the profile is made: nine styles in three columns, exactly
// one chosen ("i love it all!" at first), and OK (also Enter), which the
// main menu answers.
class ScreenStyles : public Screen {
public:
    ScreenStyles(ScreenHost* application, Engine* engine, PlayerState* player, ScreenSplash* mainMenu);
    ~ScreenStyles() override;

    // The chosen style's text; empty when none is chosen.
    std::string getSelectedStyle() const;

    int onKey(int code) override;
    bool onMouseDown() override;
    void onMouseUp() override;
    void show() override;
    void hide() override;
    void setPosition(float x, float y) override;

private:
    void placeChoices(float x, float y);

    BitmapFont* font;
    std::unique_ptr<Label> caption;
    SignalButton okButton;
    Sprite* background;
    Sprite* title;
    std::vector<std::unique_ptr<RadioButton>> choices;
};
