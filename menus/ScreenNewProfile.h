#pragma once

#include "engine/ui/SignalButton.h"
#include "engine/ui/TextBox.h"
#include "shell/Screen.h"

#include <memory>
#include <string>

class Label;
class ScreenSplash;

// Asks a new player's name, opened by the main menu over itself. The name
// takes letters, digits and spaces, at most maxNameLength of them; the main
// menu answers OK (also Enter) and cancel.
class ScreenNewProfile : public Screen {
public:
    // Profile names become file names: short, and of safe characters only.
    static constexpr int maxNameLength = 32;

    ScreenNewProfile(ScreenHost* application, Engine* engine, PlayerState* player, ScreenSplash* mainMenu);
    ~ScreenNewProfile() override;

    std::string getName() const { return textBox->getText(); }

    // Enter is OK; every other character goes to the name.
    int onKey(int code) override;
    bool onMouseDown() override;
    void onMouseUp() override;
    void show() override;
    void hide() override;
    void setPosition(float x, float y) override;

private:
    BitmapFont* font;
    std::unique_ptr<TextBox> textBox;
    std::unique_ptr<Label> caption;
    SignalButton okButton;
    SignalButton cancelButton;
    Sprite* background;
    Sprite* title;
};
