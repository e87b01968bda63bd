#pragma once

#include "engine/TextSprite.h"
#include "platform/Renderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Display;

namespace platform {
class GpuTexture;
}

// The box of a line of text.
struct TextExtent {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A bitmap font: an image divided into a 16 by 16 grid of glyph cells
// (character code c in column c mod 16, row c / 16) and a file of 256 signed
// bytes, the advance width of each character in image pixels. Text is queued
// as glyph quads between beginDraw and endDraw and drawn in one batch.
class BitmapFont {
public:
    enum Part { glyphImage = 0, widthTable = 1 };

    explicit BitmapFont(Display& display);
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Kind 0 the glyph image, kind 1 the width table (exactly 256 bytes);
    // false when the part cannot be read. Other kinds report true.
    [[nodiscard]] bool loadPart(int kind, const std::string& path);
    // After a device reset: everything loaded again from the stored paths.
    void reload();
    void release();

    // Starts a batch; false when one is already under way.
    bool beginDraw();
    // Draws the queued glyphs; false when no batch was under way.
    bool endDraw();

    // The first line's box, each advance cut to whole pixels; maxWidth -1
    // for no limit.
    TextExtent lineExtent(std::string_view text, int x, int y, float scale, int maxWidth) const;
    // Lays the text out from (x, y) and queues its glyphs (only the first
    // maxChars, -1 for all) unless measureOnly; returns the pen's x after
    // the last character; right-aligned text ends at x + width.
    int drawText(const std::string& text, int x, int y, std::uint32_t topColour, std::uint32_t bottomColour,
        float scale, TextSprite::Alignment alignment, int width, bool measureOnly, int maxChars, bool wordWrap);
    // The box of the glyphs drawText would draw (each a cell high), without
    // drawing; a box of no size at (x, y) for a text with none.
    TextExtent textExtent(const std::string& text, int x, int y, float scale, TextSprite::Alignment alignment,
        int width, int maxChars, bool wordWrap) const;
    // The advance of the whole text on one line, each advance cut to whole
    // pixels.
    int lineWidth(std::string_view text, float scale) const;
    // The text when one line of it is at most width wide; else its beginning
    // followed by "..." (with keepEnd, "..." followed by its end) in that
    // width.
    std::string fitted(const std::string& text, int width, float scale, bool keepEnd) const;

    int getCellWidth() const { return cellWidth; }
    int getCellHeight() const { return cellHeight; }
    int getCharacterWidth(unsigned char c) const { return widths[c]; }
    const std::string& getBitmapPath() const { return bitmapPath; }
    const std::string& getMetricsPath() const { return metricsPath; }
    bool isDrawing() const { return begun; }
    // What the batch under way will draw: four vertices per glyph (bottom
    // left, top left, bottom right, top right).
    int getQueuedGlyphs() const { return queuedGlyphs; }
    const std::vector<platform::Vertex>& getQueuedVertices() const { return vertices; }

private:
    static constexpr int gridSize = 16;
    static constexpr int batchGlyphs = 1024;
    static constexpr int longestText = 1023;

    void createVertexBuffer();
    float advance(unsigned char c, float scale) const;
    int centredStart(const std::string& text, std::size_t from, int x, int y, float scale, int width) const;
    template <class Glyph, class Gap>
    int layOut(const std::string& text, int x, int y, float scale, TextSprite::Alignment alignment, int width,
        bool wordWrap, Glyph glyph, Gap gap) const;
    void writeGlyph(int index, unsigned char c, float left, float top, float scale, std::uint32_t topColour,
        std::uint32_t bottomColour);
    void writeEmptyGlyph(int index);
    platform::Vertex* glyphVertices(int index);

    Display* display;
    std::unique_ptr<platform::GpuTexture> texture;
    std::vector<platform::Vertex> vertices;
    std::vector<int> indices;
    int textureWidth = 0;
    int textureHeight = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    std::array<std::int8_t, 256> widths;
    int queuedGlyphs = 0;
    bool begun = false;
    std::string bitmapPath;
    std::string metricsPath;
};
