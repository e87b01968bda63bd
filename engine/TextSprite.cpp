/*
 * Draws a string through a bitmap font. draw queues an optional shadow and then the text into the
 * font's batch and records where the pen ended; measure, extent and fitted ask the font for sizes
 * without drawing. With a null font, draw and measure do nothing but log (measure returning 0),
 * extent shrinks to the position, and fitted returns its input.
 */
#include "engine/TextSprite.h"

#include "engine/BitmapFont.h"
#include "engine/DebugLog.h"

namespace {

constexpr std::uint32_t opaqueBlack = 0xFF000000;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr std::uint32_t alphaMask = 0xFF000000;

}

TextSprite::TextSprite(const std::string& text, BitmapFont* font, float x, float y, std::uint32_t colour,
    int wrapWidth)
    : text(text)
    , x(x)
    , y(y)
    , font(font)
    , colour(colour)
    , wrapWidth(wrapWidth)
{
}

bool TextSprite::isText() const
{
    return true;
}

void TextSprite::setPosition(float x, float y)
{
    this->x = x;
    this->y = y;
}

std::uint32_t TextSprite::shadowColour(std::uint32_t textColour)
{
    // For example, opaque black 0xFF000000 gives opaque white, and half-transparent red 0x80FF0000
    // gives 0x80000000, which is black at the same alpha.
    return textColour == opaqueBlack ? opaqueWhite : textColour & alphaMask;
}

bool TextSprite::hasFont() const
{
    // The line is built only for an enabled log: the frame asks every time.
    if (!font && mainLog().enabled)
        mainLog().writeString("Text sprite without a font: " + text);
    return font != nullptr;
}

void TextSprite::draw()
{
    if (!visible || !hasFont())
        return;
    mainLog().write("Beginning font draw");
    font->beginDraw();
    mainLog().write("determining drop shadow color");
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    // Both calls pass the same scale, alignment, wrap width, character limit and word-wrap
    // setting, so the shadow's layout matches the text's.
    if (dropShadow) {
        mainLog().write("Drawing drop shadow");
        const std::uint32_t shadow = shadowColour(colour);
        font->drawText(text, left - 1, top + 1, shadow, shadow, scale, alignment, wrapWidth, false, maxChars,
            wordWrap);
    }
    mainLog().write("Drawing actual text");
    // Only this call stores the pen, so getPen reports where the text itself ended, not where the
    // shadow did.
    pen = font->drawText(text, left, top, colour, colour, scale, alignment, wrapWidth, false, maxChars, wordWrap);
}

int TextSprite::measure() const
{
    if (!hasFont())
        return 0;
    // The true argument asks for layout only. The origin matches the shadow's, and word wrap is
    // passed as on whatever wordWrap holds, so with wrapping off the result can differ from the
    // pen after draw.
    return font->drawText(text, static_cast<int>(x) - 1, static_cast<int>(y) + 1, colour, colour, scale, alignment,
        wrapWidth, true, maxChars, true);
}

TextExtent TextSprite::extent() const
{
    if (!font)
        return TextExtent{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), static_cast<int>(y)};
    return font->textExtent(text, static_cast<int>(x), static_cast<int>(y), scale, alignment, wrapWidth, maxChars,
        wordWrap);
}

std::string TextSprite::fitted(const std::string& text, int width, bool keepEnd) const
{
    return font ? font->fitted(text, width, scale, keepEnd) : text;
}
