#pragma once

#include <functional>
#include <memory>
#include <string>

class BitmapFont;
class Engine;
class Label;
class Marquee;
class Sprite;

// A speech bubble: a top piece, a middle piece stretched to the bubble's
// height and a bottom piece, stacked, with centred black text over them,
// either plain or typed out. The tail points left, nowhere or right
// (sides 0, 1, 2) by the choice of piece images; the simple variant is one
// plain bubble picture whatever the side.
class CalloutBubble {
public:
    // Typing bubbles report through finished each time a text given by
    // setText has been typed out completely; the first text is typed out
    // without a report. Everything is shown at (0, 0).
    CalloutBubble(Engine* engine, BitmapFont* font, const std::string& text, bool simple, bool typing,
        std::function<void()> finished);
    ~CalloutBubble();
    CalloutBubble(const CalloutBubble&) = delete;
    CalloutBubble& operator=(const CalloutBubble&) = delete;

    void setPosition(float x, float y);
    // Other sides than 0, 1 and 2 keep the pictures; the simple variant
    // keeps its picture and its text where they are.
    void setSide(int side);
    void setHeight(int height);
    // The pieces turned over left to right, so that the tail points the
    // other way; the text stays over the middle of the pictures.
    void setMirrored(bool mirrored);
    int getHeight() const { return height; }
    float getX() const { return x; }
    float getY() const { return y; }
    // The pieces at z, the text just above them.
    void setZ(int z);
    void show();
    void hide();

    // A typing bubble types the new text out and reports its end.
    void setText(const std::string& text);
    std::string getText() const;
    // The text cut with "..." so that it fits one line of the bubble.
    std::string fitLine(const std::string& text) const;
    // Typing bubbles: every character at once; the next tick reports.
    void revealAll();
    // Typing bubbles: the text is typed out again from its first character
    // and reports its end.
    void restartReveal();
    // Typing bubbles: nothing more is reported for the text being typed.
    void stopReveal();
    bool isTyping() const { return marquee != nullptr; }

private:
    void changePieces(const char* topFile, const char* middleFile, const char* bottomFile);
    void layOut();
    void placePiece(Sprite& piece, float top);

    Sprite* top = nullptr;
    Sprite* middle = nullptr;
    Sprite* bottom = nullptr;
    Engine* engine;
    std::unique_ptr<Label> text;
    // The text when it types itself out; null for plain text.
    Marquee* marquee = nullptr;
    bool simple;
    int side = 1;
    float x = 0;
    float y = 0;
    int height = 100;
    bool mirrored = false;
};
