#pragma once

#include <cstdint>
#include <string>

class BitmapFont;
class Engine;
class TextSprite;

// The text control of every screen: one text sprite, made and given back
// through the engine, whose text, colour, scale, alignment, wrapping,
// position, z and visibility it sets. It does not wrap unless told.
class Label {
public:
    Label(Engine* engine, BitmapFont* font, std::uint32_t colour);
    virtual ~Label();
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    // In decimal, through setTextChars (so a marquee types it out anew).
    virtual void setNumber(int number);
    virtual void setText(const std::string& text);
    // Null is the empty text.
    virtual void setTextChars(const char* text);
    virtual void setFinished(bool finished);

    std::string getText() const;
    void show();
    void hide();
    bool isVisible() const;
    void setPosition(float x, float y);
    void setZ(int z);
    void setColour(std::uint32_t argb);
    void setScale(float scale);
    void setDropShadow(bool shadow);
    void setWrapWidth(int width);
    void setRightAligned();
    void setCentred();
    // The pen's x after the text laid out from one pixel left of the label.
    int getWidth() const;
    // The width the text takes as drawn now.
    int textWidth() const;
    // The text, cut with "..." where one line of it would be wider than
    // width.
    void setTextWithin(const std::string& text, int width);
    // With keepEnd the end of the text is kept, after "...".
    std::string fitted(const std::string& text, int width, bool keepEnd = false) const;
    void slideOver(float x, float y, float durationMs);
    // From transparent to opaque white over 128 fade steps.
    void fadeIn();
    // Within the wrap width and the box height from the label's position.
    bool containsPoint(float x, float y) const;
    void setBoxHeight(float height) { boxHeight = height; }

    TextSprite* getTextSprite() const { return textSprite; }

protected:
    Engine* engine;
    TextSprite* textSprite;

private:
    float boxHeight = 0;
};
