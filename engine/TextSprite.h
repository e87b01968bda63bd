#pragma once

#include "engine/Renderable.h"

#include <cstdint>
#include <string>

class BitmapFont;
struct TextExtent;

// A string drawn in a bitmap font at a position, with colour, one scale for
// both axes, alignment, wrapping, a character limit and a drop shadow. Its
// colour is the text colour, so fades change the text.
class TextSprite : public Renderable {
public:
    // Where the text lies: from x, centred on x, or ending at x plus the
    // wrap width.
    enum class Alignment { Left = 1, Centred = 2, Right = 3 };

    // The font may be null (a font that failed to load): such a sprite
    // measures 0 and draws nothing.
    TextSprite(const std::string& text, BitmapFont* font, float x, float y, std::uint32_t colour, int wrapWidth);

    float getScaleX() const override { return scale; }
    float getScaleY() const override { return scale; }
    void setScaleX(float scale) override { this->scale = scale; }
    void setScaleY(float scale) override { this->scale = scale; }
    bool isText() const override;
    bool isVisible() const override { return visible; }

    float getX() const override { return x; }
    float getY() const override { return y; }
    void setPosition(float x, float y) override;
    std::uint32_t getColour() const override { return colour; }
    void setColour(std::uint32_t argb) override { colour = argb; }

    void setText(const std::string& text) { this->text = text; }
    std::string getText() const { return text; }
    void show() { visible = true; }
    void hide() { visible = false; }
    void setTextColour(std::uint32_t argb) { colour = argb; }
    void setRightAligned() { alignment = Alignment::Right; }
    void setAlignment(Alignment alignment) { this->alignment = alignment; }
    Alignment getAlignment() const { return alignment; }
    void setWrapWidth(int width) { wrapWidth = width; }
    int getWrapWidth() const { return wrapWidth; }
    void setMaxChars(int maxChars) { this->maxChars = maxChars; }
    int getMaxChars() const { return maxChars; }
    void setDropShadow(bool shadow) { dropShadow = shadow; }
    void setWordWrap(bool wrap) { wordWrap = wrap; }
    bool usesFont(const BitmapFont* font) const { return this->font == font; }
    // Where the pen stood after the last draw.
    int getPen() const { return pen; }

    // Queues the shadow (one pixel left and down) and the text in the
    // font's batch; the renderer ends the batch.
    void draw();
    // The pen position after laying the text out from one pixel left and
    // down, without drawing.
    int measure() const;
    // The box the drawn glyphs take (each a cell of the font high), without
    // the shadow; of no size at the position without a font or text.
    TextExtent extent() const;
    // The text cut to width in this sprite's font and scale (see
    // BitmapFont::fitted); unchanged without a font.
    std::string fitted(const std::string& text, int width, bool keepEnd = false) const;

    // White behind opaque black text, else black with the text's alpha.
    static std::uint32_t shadowColour(std::uint32_t textColour);

private:
    bool hasFont() const;

    std::string text;
    float x;
    float y;
    bool visible = true;
    Alignment alignment = Alignment::Left;
    BitmapFont* font;
    std::uint32_t colour;
    int wrapWidth;
    int pen = 0;
    bool dropShadow = true;
    float scale = 1;
    int maxChars = -1;
    bool wordWrap = true;
};
