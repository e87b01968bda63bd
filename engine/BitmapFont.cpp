/*
 * Lays out and batches bitmap-font text as textured quads. loadPart reads the glyph image, which
 * fixes the cell size, and the table of advances per character. layOut is the single line-breaking
 * walk: drawText uses it to write quads into the vertex array, and textExtent uses it only to
 * measure. Quads gather between beginDraw and endDraw, which builds the index list and draws them
 * in one call. drawText opens and closes a batch itself when none is under way.
 */
#include "engine/BitmapFont.h"

#include "engine/DebugLog.h"
#include "engine/Display.h"
#include "platform/GpuTexture.h"
#include "platform/Paths.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr int defaultWidth = 16;
constexpr int metricsSize = 256;
constexpr int verticesPerGlyph = 4;
constexpr float lineAdvance = 0.7f;

void logLine(const char* line)
{
    mainLog().write(line);
}

}

BitmapFont::BitmapFont(Display& display)
    : display(&display)
{
    // Until a width table loads, every character advances 16 image pixels.
    widths.fill(defaultWidth);
    createVertexBuffer();
}

BitmapFont::~BitmapFont()
{
    release();
}

void BitmapFont::createVertexBuffer()
{
    vertices.reserve(static_cast<std::size_t>(batchGlyphs) * verticesPerGlyph);
}

bool BitmapFont::loadPart(int kind, const std::string& path)
{
    if (kind == glyphImage) {
        platform::Size info;
        auto loaded = display->loadTexture(path, info, false);
        if (!loaded)
            return false;
        texture = std::move(loaded);
        textureWidth = texture->width();
        textureHeight = texture->height();
        // A 256-pixel-wide image gives 16-pixel cells. An image under 16 pixels high gives a cell
        // height of 0, which is reported as failure even though the texture is kept.
        cellWidth = textureWidth / gridSize;
        cellHeight = textureHeight / gridSize;
        bitmapPath = path;
        return cellHeight != 0;
    }
    if (kind == widthTable) {
        std::ifstream file(platform::resolvePath(path), std::ios::binary);
        if (!file)
            return false;
        // The path is stored before the read is checked, so reload tries the same file again.
        metricsPath = path;
        std::array<char, metricsSize> bytes{};
        file.read(bytes.data(), metricsSize);
        if (file.gcount() != metricsSize)
            return false;
        std::transform(bytes.begin(), bytes.end(), widths.begin(), [](char b) { return static_cast<std::int8_t>(b); });
        return true;
    }
    return true;
}

void BitmapFont::reload()
{
    createVertexBuffer();
    if (!loadPart(glyphImage, bitmapPath))
        mainLog().writeString("Unable to reload font " + bitmapPath);
    if (!loadPart(widthTable, metricsPath))
        mainLog().writeString("Unable to reload character size data for font " + metricsPath);
}

void BitmapFont::release()
{
    // Assigning a new vector frees the storage, which clear would keep.
    vertices = std::vector<platform::Vertex>();
    texture.reset();
}

bool BitmapFont::beginDraw()
{
    if (begun) {
        logLine("Exiting begindraw, because we've already begun for this font.");
        return false;
    }
    queuedGlyphs = 0;
    begun = true;
    // Slots from the previous batch are dropped, so glyph slots start at 0 again.
    vertices.clear();
    logLine("capturing state block.");
    logLine("set our critical blending params.");
    logLine("use point filtering since we want sharp text.");
    logLine("enable backface culling.");
    logLine("apply the texture");
    logLine("prepare to draw the text");
    logLine("set vertex shader");
    logLine("lock the vertex buffer");
    logLine("exiting beginDraw");
    return true;
}

bool BitmapFont::endDraw()
{
    if (!begun)
        return false;
    begun = false;
    platform::Renderer* device = display->getDevice();
    if (queuedGlyphs > 0 && texture && device) {
        // Each glyph is a strip of two triangles over its four corners.
        indices.clear();
        // Corners are bottom left, top left, bottom right and top right. Glyph 0 therefore gives
        // triangles 0 1 2 and 2 1 3, and glyph 1 gives the same shifted by 4. Only the first
        // queuedGlyphs quads are indexed; any slot written past them is not drawn.
        for (int glyph = 0; glyph < queuedGlyphs; ++glyph) {
            const int first = glyph * verticesPerGlyph;
            indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        }
        device->drawGeometry(texture.get(), vertices, indices, platform::Sampling::Nearest);
    }
    // The count is reset even when nothing was drawn for want of a texture or device, so the next
    // batch starts empty.
    queuedGlyphs = 0;
    return true;
}

float BitmapFont::advance(unsigned char c, float scale) const
{
    return scale * static_cast<float>(widths[c]);
}

TextExtent BitmapFont::lineExtent(std::string_view text, int x, int y, float scale, int maxWidth) const
{
    // The box starts with no width and one scaled cell height; right grows by each advance.
    TextExtent extent{x, y, x, y + static_cast<int>(static_cast<float>(cellHeight) * scale)};
    bool spaceSeen = false;
    int spaceStart = x;
    for (const char character : text) {
        const auto c = static_cast<unsigned char>(character);
        const int width = static_cast<int>(advance(c, scale));
        // Stops once the next character would pass x + maxWidth and goes back to where the last
        // space began. With x 0, maxWidth 50 and advances of 10, "abc def" stops at 'e' with right
        // at 30.
        if (maxWidth != -1 && x + maxWidth < extent.right + width) {
            if (spaceSeen)
                extent.right = spaceStart;
            break;
        }
        if (c == '\n' || c == '\r') {
            // A line break adds its own advance before ending the line.
            extent.right += width;
            break;
        }
        if (c == ' ') {
            spaceSeen = true;
            spaceStart = extent.right;
        }
        extent.right += width;
    }
    return extent;
}

int BitmapFont::centredStart(const std::string& text, std::size_t from, int x, int y, float scale, int width) const
{
    const TextExtent extent = lineExtent(std::string_view(text).substr(from), x, y, scale, width);
    // Starts the line half its width left of x, so x is its centre: a 100-pixel line at x 200
    // starts at 150.
    return x - (extent.right - extent.left) / 2;
}

platform::Vertex* BitmapFont::glyphVertices(int index)
{
    // The array grows on demand, so a returned pointer is only good until the next call that may
    // grow it.
    const std::size_t needed = static_cast<std::size_t>(index + 1) * verticesPerGlyph;
    if (vertices.size() < needed)
        vertices.resize(needed);
    return &vertices[static_cast<std::size_t>(index) * verticesPerGlyph];
}

void BitmapFont::writeGlyph(int index, unsigned char c, float left, float top, float scale, std::uint32_t topColour,
    std::uint32_t bottomColour)
{
    const float right = left + advance(c, scale);
    const float bottom = top + scale * static_cast<float>(cellHeight);
    const float textureW = static_cast<float>(std::max(textureWidth, 1));
    const float textureH = static_cast<float>(std::max(textureHeight, 1));
    // Character 65 sits in column 1, row 4. With 16-pixel cells on a 256-pixel image, u0 is 16/256
    // and v0 is 64/256. Across, only the character's advance is sampled from its cell; down, the
    // whole cell is.
    const float u0 = static_cast<float>((c % gridSize) * cellWidth) / textureW;
    const float u1 = u0 + static_cast<float>(widths[c]) / textureW;
    const float v0 = static_cast<float>(cellHeight * (c / gridSize)) / textureH;
    const float v1 = v0 + static_cast<float>(cellHeight) / textureH;
    platform::Vertex* corners = glyphVertices(index);
    corners[0] = platform::Vertex{left, bottom, bottomColour, u0, v1};
    corners[1] = platform::Vertex{left, top, topColour, u0, v0};
    corners[2] = platform::Vertex{right, bottom, bottomColour, u1, v1};
    corners[3] = platform::Vertex{right, top, topColour, u1, v0};
}

void BitmapFont::writeEmptyGlyph(int index)
{
    platform::Vertex* corners = glyphVertices(index);
    // A quad with every corner at the origin covers no pixels, so the slot keeps its place without
    // showing anything.
    std::fill(corners, corners + verticesPerGlyph, platform::Vertex{0, 0, 0, 0, 0});
}

// Walks the glyphs of the text as drawText lays them out: glyph (index,
// character, left, top) for each one drawn, gap (index) for a space or line
// break that ends a line. Returns the pen's x after the last character.
template <class Glyph, class Gap>
int BitmapFont::layOut(const std::string& text, int x, int y, float scale, TextSprite::Alignment alignment, int width,
    bool wordWrap, Glyph glyph, Gap gap) const
{
    const int length = static_cast<int>(text.size());
    const bool centred = alignment == TextSprite::Alignment::Centred;
    int lineStart = x;
    if (alignment == TextSprite::Alignment::Right)
        lineStart = x + width - (lineExtent(text, x, y, scale, -1).right - x);
    else if (centred)
        lineStart = centredStart(text, 0, x, y, scale, width);
    // For centred text x is the line's centre, so the limit lies half the width to the right of
    // it.
    const float limit = static_cast<float>(centred ? x + width / 2 : x + width);
    // Lines are 0.7 cell heights apart: at scale 1 with 16-pixel cells, that is 11.2 pixels.
    const float lineHeight = scale * static_cast<float>(cellHeight) * lineAdvance;

    float pen = static_cast<float>(lineStart);
    float lineTop = static_cast<float>(y);
    int breakSpace = -1;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const float after = pen + advance(c, scale);
        if (limit < after || c == '\n') {
            // A space or line break at the end of a line is not drawn; it goes to gap, and the
            // next line starts after it.
            if (c == ' ' || c == '\n') {
                if (centred)
                    lineStart = centredStart(text, i + 1, x, y, scale, width);
                pen = static_cast<float>(lineStart);
                lineTop += lineHeight;
                breakSpace = -1;
                gap(i);
                continue;
            }
            if (wordWrap && breakSpace >= 0) {
                if (centred)
                    lineStart = centredStart(text, breakSpace + 1, x, y, scale, width);
                pen = static_cast<float>(lineStart);
                lineTop += lineHeight;
                // Going back to the last space makes the loop resume just after it, so the
                // overflowing word is laid out again on the new line. In drawText its glyphs go to
                // the same slots and overwrite those of the first try.
                i = breakSpace;
                breakSpace = -1;
                continue;
            }
        } else if (c == ' ' && wordWrap) {
            breakSpace = i;
        }
        // When no break applies, an overflowing character is still drawn at the pen, past the
        // limit.
        glyph(i, c, pen, lineTop);
        pen = after;
    }
    return static_cast<int>(pen);
}

int BitmapFont::drawText(const std::string& text, int x, int y, std::uint32_t topColour, std::uint32_t bottomColour,
    float scale, TextSprite::Alignment alignment, int width, bool measureOnly, int maxChars, bool wordWrap)
{
    const int length = static_cast<int>(text.size());
    // Empty text and text over 1023 characters draw nothing and return 0.
    if (length == 0 || length > longestText)
        return 0;
    const int shown = maxChars == -1 ? length : std::clamp(maxChars, 0, length);

    bool endAtFinish = false;
    if (!measureOnly) {
        // A batch that could not take every character is drawn first and a new one begun; an empty
        // batch is never flushed this way.
        if (queuedGlyphs + length > batchGlyphs && queuedGlyphs > 0) {
            endDraw();
            beginDraw();
        }
        if (!begun) {
            beginDraw();
            endAtFinish = true;
        }
    }
    // Character i owns slot first + i; characters beyond maxChars leave their slots unwritten.
    const int first = queuedGlyphs;
    const int pen = layOut(
        text, x, y, scale, alignment, width, wordWrap,
        [&](int i, unsigned char c, float left, float top) {
            if (!measureOnly && i < shown)
                writeGlyph(first + i, c, left, top, scale, topColour, bottomColour);
        },
        [&](int i) {
            if (!measureOnly && i < shown)
                writeEmptyGlyph(first + i);
        });
    if (!measureOnly) {
        writeEmptyGlyph(first + length);
        // Only the shown characters count toward the batch: with maxChars 3 on "hello", endDraw
        // indexes slots 0 to 2.
        queuedGlyphs += shown;
        if (endAtFinish)
            endDraw();
    }
    return pen;
}

TextExtent BitmapFont::textExtent(const std::string& text, int x, int y, float scale,
    TextSprite::Alignment alignment, int width, int maxChars, bool wordWrap) const
{
    TextExtent box{x, y, x, y};
    const int length = static_cast<int>(text.size());
    if (length == 0 || length > longestText)
        return box;
    const int shown = maxChars == -1 ? length : std::clamp(maxChars, 0, length);
    bool any = false;
    // Each glyph counts one full cell high while lines step only 0.7 cells. Boxes of neighbouring
    // lines therefore overlap, and the union reaches one cell below the last line's top.
    const float glyphHeight = scale * static_cast<float>(cellHeight);
    layOut(
        text, x, y, scale, alignment, width, wordWrap,
        [&](int i, unsigned char c, float left, float top) {
            if (i >= shown)
                return;
            const TextExtent glyph{static_cast<int>(left), static_cast<int>(top),
                static_cast<int>(left + advance(c, scale)), static_cast<int>(top + glyphHeight)};
            // The first drawn glyph sets the box and later ones widen it, so the box does not
            // include (x, y) itself.
            box = any ? TextExtent{std::min(box.left, glyph.left), std::min(box.top, glyph.top),
                            std::max(box.right, glyph.right), std::max(box.bottom, glyph.bottom)}
                      : glyph;
            any = true;
        },
        [](int) {});
    return box;
}

int BitmapFont::lineWidth(std::string_view text, float scale) const
{
    int total = 0;
    // Each advance is cut to whole pixels before adding: at scale 0.5, an advance of 9 counts as
    // 4.
    for (const char character : text)
        total += static_cast<int>(advance(static_cast<unsigned char>(character), scale));
    return total;
}

std::string BitmapFont::fitted(const std::string& text, int width, float scale, bool keepEnd) const
{
    if (lineWidth(text, scale) <= width)
        return text;
    const std::string ellipsis = "...";
    // Room is what the width leaves after the ellipsis. With width 50, advances of 10 and "..." at
    // 30, "abcdef" becomes "ab...", or "...ef" with keepEnd. When "..." alone is wider than width,
    // the result is just "...".
    const int room = width - lineWidth(ellipsis, scale);
    std::string kept;
    int used = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char character = text[keepEnd ? text.size() - 1 - i : i];
        const int step = static_cast<int>(advance(static_cast<unsigned char>(character), scale));
        if (used + step > room)
            break;
        used += step;
        kept += character;
    }
    if (keepEnd)
        return ellipsis + std::string(kept.rbegin(), kept.rend());
    return kept + ellipsis;
}
