#pragma once

#include <memory>
#include <string>

class BitmapFont;
class Engine;
class Label;
class Sprite;

// A one-line text entry: a background, the typed text and a blinking caret
// after it. The owner hands it the typed characters; backspace (8) takes
// the last one back.
class TextBox {
public:
    // The most characters a text box ever holds.
    static constexpr int capacity = 511;

    TextBox(Engine* engine, BitmapFont* font);
    ~TextBox();
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    void setPosition(float x, float y);
    // Places the caret after the text again.
    void relayout();
    // Backspace when the first character is 8; otherwise the characters
    // are added while the text stays within its length.
    void typeChar(const std::string& characters);
    // With letters and digits only, anything but a-z, A-Z, 0-9, space and
    // backspace is ignored.
    void onChar(int code);
    const std::string& getText() const { return text; }

    void show();
    void hide();
    void setZ(int z);

    void setLettersAndDigitsOnly(bool only) { lettersAndDigitsOnly = only; }
    // At most this many characters (and never more than the capacity).
    void setMaxLength(int characters);

private:
    static bool isLetterDigitOrSpace(int code);

    Engine* engine;
    Sprite* background;
    Sprite* caret;
    std::unique_ptr<Label> label;
    std::string text;
    float x = 0;
    float y = 0;
    int maxLength = capacity;
    bool lettersAndDigitsOnly = false;
};
