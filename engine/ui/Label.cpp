/*
 * Wraps one text sprite that the engine makes at construction and takes back in the destructor.
 * Each call is passed on to that sprite, and the text setters are virtual so that a subclass can
 * act on each new text.
 */
#include "engine/ui/Label.h"

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/TextSprite.h"

#include <sstream>

namespace {

// So wide that text stays on one line until setWrapWidth is called.
constexpr int unwrappedWidth = 5000;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr float fadeInSpeed = 2.0f;

}

Label::Label(Engine* engine, BitmapFont* font, std::uint32_t colour)
    : engine(engine)
    , textSprite(engine->addTextSprite("", font, 0, 0, colour, unwrappedWidth))
{
    // Called in the constructor, this is Label's own setText, not an override.
    setText("");
}

Label::~Label()
{
    engine->removeTextSprite(textSprite);
    textSprite = nullptr;
}

void Label::setNumber(int number)
{
    std::ostringstream text;
    text << number;
    setTextChars(text.str().c_str());
}

void Label::setText(const std::string& text)
{
    textSprite->setText(text);
}

void Label::setTextChars(const char* text)
{
    setText(text ? text : "");
}

// Plain labels have nothing to finish.
void Label::setFinished(bool)
{
}

std::string Label::getText() const
{
    return textSprite->getText();
}

void Label::show()
{
    textSprite->show();
}

void Label::hide()
{
    textSprite->hide();
}

bool Label::isVisible() const
{
    return textSprite->isVisible();
}

void Label::setPosition(float x, float y)
{
    textSprite->setPosition(x, y);
}

void Label::setZ(int z)
{
    textSprite->setZ(z);
}

void Label::setColour(std::uint32_t argb)
{
    textSprite->setColour(argb);
}

void Label::setScale(float scale)
{
    // Only the horizontal scale changes.
    textSprite->setScaleX(scale);
}

void Label::setDropShadow(bool shadow)
{
    textSprite->setDropShadow(shadow);
}

void Label::setWrapWidth(int width)
{
    textSprite->setWrapWidth(width);
}

void Label::setRightAligned()
{
    textSprite->setAlignment(TextSprite::Alignment::Right);
}

void Label::setCentred()
{
    textSprite->setAlignment(TextSprite::Alignment::Centred);
}

int Label::getWidth() const
{
    return textSprite->measure();
}

int Label::textWidth() const
{
    const TextExtent box = textSprite->extent();
    return box.right - box.left;
}

void Label::setTextWithin(const std::string& text, int width)
{
    setText(fitted(text, width));
}

std::string Label::fitted(const std::string& text, int width, bool keepEnd) const
{
    return textSprite->fitted(text, width, keepEnd);
}

void Label::slideOver(float x, float y, float durationMs)
{
    textSprite->slideOver(x, y, durationMs);
}

void Label::fadeIn()
{
    // Whatever the colour was, the text turns transparent white first and then fades toward opaque
    // white.
    textSprite->setColour(transparentWhite);
    textSprite->fadeTo(opaqueWhite, fadeInSpeed);
}

bool Label::containsPoint(float x, float y) const
{
    const float left = textSprite->getX();
    const float top = textSprite->getY();
    // Bounds are inclusive, and the width is the wrap width, not the text's. With the default box
    // height of 0, only points on the label's top y match.
    return left <= x && x <= left + static_cast<float>(textSprite->getWrapWidth()) && top <= y
        && y <= top + boxHeight;
}
