/*
 * Tests how BitmapFont lays out, cuts, measures and queues text, how its two parts load, and how
 * TextSprite draws through it. The fixture's font has 16 by 16 cells and an advance of 10 for
 * every character, so positions can be worked out by hand. Drawing queues four vertices a glyph
 * between beginDraw and endDraw, which the tests read back to find where each glyph went;
 * measuring and textExtent queue nothing.
 */
#include "engine/BitmapFont.h"
#include "engine/DebugLog.h"
#include "engine/Display.h"
#include "engine/TextSprite.h"
#include "engine/Utilities.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Alignment = TextSprite::Alignment;

// Colours are ARGB, alpha in the top byte.
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t red = 0xFFFF0000;

// Cells of 16 by 16 pixels (a 256 by 256 image), every advance 10 pixels.
class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workspace.writeMinimalData();
        FontFixture fixture(10);
        fixture.cellWidth = 16;
        fixture.cellHeight = 16;
        fixture.write(workspace, "data/fonts/test.png", "data/fonts/test.dat");
        // The parts are written under slashed paths and loaded by backslashed ones; loadPart finds
        // them either way.
        ASSERT_TRUE(font.loadPart(BitmapFont::glyphImage, "data\\fonts\\test.png"));
        ASSERT_TRUE(font.loadPart(BitmapFont::widthTable, "data\\fonts\\test.dat"));
    }

    // The top-left corner of every queued glyph that is not empty.
    std::string glyphCorners() const
    {
        std::ostringstream corners;
        const auto& vertices = font.getQueuedVertices();
        for (int glyph = 0; glyph < font.getQueuedGlyphs(); ++glyph) {
            // Of a glyph's four vertices, 0 is bottom-left, 1 top-left and 3 top-right.
            const platform::Vertex& bottomLeft = vertices[glyph * 4];
            const platform::Vertex& topLeft = vertices[glyph * 4 + 1];
            const platform::Vertex& topRight = vertices[glyph * 4 + 3];
            // A quad with neither height nor width shows nothing and is left out.
            if (bottomLeft.y == topLeft.y && topLeft.x == topRight.x)
                continue;
            // A space goes before every corner but the first.
            corners << (corners.tellp() > 0 ? " " : "") << topLeft.x << "," << topLeft.y;
        }
        return corners.str();
    }

    TempWorkspace workspace;
    // The font is built from the display, so the display is declared first.
    Display display;
    BitmapFont font{display};
};

struct LayoutCase {
    const char* name;
    std::string text;
    int x;
    float scale;
    TextSprite::Alignment alignment;
    int width;
    int maxChars;
    bool wordWrap;
    const char* corners;
    // The x where drawText leaves the pen, counting every laid-out character.
    int pen;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LayoutTest : public BitmapFontTest, public ::testing::WithParamInterface<LayoutCase> {};

// Every case starts at y = 50; a line break moves 0.7 cell heights (11.2) down.
TEST_P(LayoutTest, GlyphsGoWhereTheLayoutRulesPutThem)
{
    const LayoutCase& c = GetParam();
    font.beginDraw();
    const int pen = font.drawText(c.text, c.x, 50, white, white, c.scale, c.alignment, c.width, false, c.maxChars,
        c.wordWrap);
    EXPECT_EQ(glyphCorners(), c.corners);
    EXPECT_EQ(pen, c.pen);
    font.endDraw();
}

// Worked by hand with an advance of 10: at scale 1.25 each step is 12.5, so B starts at 112.5 and
// the pen ends at 125; four letters centred on 512 span 40 and start at 492; right-aligned in 300
// from 100 they end at 400 and start at 360. With a limit of 50, AAA and its space reach 140 and
// BBB would pass 150, so BBB starts the second line; in the centred wrap the second line, BB, 20
// wide, starts at 502.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"LeftAtScaleOneAndAQuarter", "AB", 100, 1.25f, Alignment::Left, 1000, -1, true, "100,50 112.5,50",
            125},
        LayoutCase{"CentredOnX", "ABCD", 512, 1.0f, Alignment::Centred, 400, -1, true, "492,50 502,50 512,50 522,50",
            532},
        LayoutCase{"RightAlignedInTheWidth", "ABCD", 100, 1.0f, Alignment::Right, 300, -1, true,
            "360,50 370,50 380,50 390,50", 400},
        LayoutCase{"NewLineStartsLowerAtTheLineStart", "AB\nCD", 100, 1.0f, Alignment::Left, 1000, -1, true,
            "100,50 110,50 100,61.2 110,61.2", 120},
        LayoutCase{"MaxCharsDrawsThreeButLaysOutAll", "ABCDE", 100, 1.0f, Alignment::Left, 1000, 3, true,
            "100,50 110,50 120,50", 150},
        LayoutCase{"MaxCharsBeyondTheText", "AB", 100, 1.0f, Alignment::Left, 1000, 10, true, "100,50 110,50", 120},
        LayoutCase{"WrapsAfterTheLastSpace", "AAA BBB", 100, 1.0f, Alignment::Left, 50, -1, true,
            "100,50 110,50 120,50 130,50 100,61.2 110,61.2 120,61.2", 130},
        LayoutCase{"ASpacePastTheLimitBreaksTheLine", "AAAA BB", 100, 1.0f, Alignment::Left, 40, -1, true,
            "100,50 110,50 120,50 130,50 100,61.2 110,61.2", 120},
        LayoutCase{"AWordWithoutSpacesRunsPastTheLimit", "AAAAAA", 100, 1.0f, Alignment::Left, 30, -1, true,
            "100,50 110,50 120,50 130,50 140,50 150,50", 160},
        LayoutCase{"NoWordWrapRunsPastTheLimit", "AAA BBB", 100, 1.0f, Alignment::Left, 50, -1, false,
            "100,50 110,50 120,50 130,50 140,50 150,50 160,50", 170},
        LayoutCase{"CentredLinesAreCentredAgainAfterAWrap", "AAAA BB", 512, 1.0f, Alignment::Centred, 60, -1, true,
            "492,50 502,50 512,50 522,50 532,50 502,61.2 512,61.2", 522}),
    CaseName());

// The box of every glyph drawText lays out, each a cell high, without
// drawing anything.
TEST_F(BitmapFontTest, TheTextExtentBoxesTheGlyphsOfEveryLine)
{
    // The second line sits at 61.2, cut to 61, and its cells reach 16 below that; BBBBB is the
    // wider line at 50.
    const TextExtent wrapped = font.textExtent("AAA BBBBB", 100, 50, 1.0f, Alignment::Left, 50, -1, true);
    EXPECT_EQ(wrapped.left, 100);
    EXPECT_EQ(wrapped.top, 50);
    EXPECT_EQ(wrapped.right, 150) << "the longer second line";
    EXPECT_EQ(wrapped.bottom, 61 + 16) << "the second line's cells";
    const TextExtent right = font.textExtent("ABCD", 100, 50, 1.0f, Alignment::Right, 300, -1, true);
    EXPECT_EQ(right.left, 360);
    EXPECT_EQ(right.right, 400);
    EXPECT_EQ(font.textExtent("ABCD", 100, 50, 1.0f, Alignment::Left, 300, 2, true).right, 120)
        << "only the characters shown";
    const TextExtent none = font.textExtent("", 100, 50, 1.0f, Alignment::Left, 300, -1, true);
    EXPECT_EQ(none.right - none.left, 0);
    // Extents are worked out without queueing a glyph.
    EXPECT_EQ(font.getQueuedGlyphs(), 0);
}

struct FitCase {
    std::string name;
    std::string text;
    int width;
    bool keepEnd;
    std::string fitted;
};
void PrintTo(const FitCase& fit, std::ostream* out) { *out << fit.name; }

class FitTest : public BitmapFontTest, public ::testing::WithParamInterface<FitCase> {};

// Every advance is 10 pixels: "..." takes 30.
TEST_P(FitTest, ALineWiderThanTheRoomIsCutWithAnEllipsis)
{
    // ABCDEFGH in 60 keeps three letters and the ellipsis, from the front or, with keepEnd, from
    // the back; in 20 the ellipsis stands alone though it takes 30.
    EXPECT_EQ(font.fitted(GetParam().text, GetParam().width, 1.0f, GetParam().keepEnd), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitTest,
    ::testing::Values(FitCase{"FitsAsItIs", "ABCDE", 50, false, "ABCDE"},
        FitCase{"CutAtTheEnd", "ABCDEFGH", 60, false, "ABC..."},
        FitCase{"CutAtTheStartKeepsTheEnd", "ABCDEFGH", 60, true, "...FGH"},
        FitCase{"NoRoomForALetter", "ABCDEFGH", 20, false, "..."}),
    CaseName());

TEST_F(BitmapFontTest, LineExtentCutsEachAdvanceToWholePixels)
{
    // At scale 1.25 the bottom is 50 plus a 20-pixel cell.
    const TextExtent extent = font.lineExtent("AB", 100, 50, 1.25f, -1);
    EXPECT_EQ(extent.left, 100);
    EXPECT_EQ(extent.right, 124) << "12 + 12, while the pen ends at 125";
    EXPECT_EQ(extent.bottom, 70);
    EXPECT_EQ(font.lineExtent("AAA BBB", 100, 50, 1.0f, 50).right, 130) << "the line ends where the space began";
    // AB takes 20 and the break 10 more, so the extent ends at 130.
    EXPECT_EQ(font.lineExtent("AB\nCDE", 100, 50, 1.0f, -1).right, 130) << "the line break's own width counts";
}

TEST_F(BitmapFontTest, CentringTwoHundredPixelsAt512StartsAt412)
{
    font.beginDraw();
    font.drawText(std::string(20, 'M'), 512, 0, white, white, 1.0f, Alignment::Centred, 1024, false, -1, true);
    // Twenty advances of 10 make 200; vertex 1 is the first glyph's top-left, vertex 19 * 4 + 3
    // the last one's top-right.
    EXPECT_FLOAT_EQ(font.getQueuedVertices()[1].x, 412);
    EXPECT_FLOAT_EQ(font.getQueuedVertices()[19 * 4 + 3].x, 612);
    font.endDraw();
}

TEST_F(BitmapFontTest, GlyphQuadsCarryTheirCellAndBothColours)
{
    font.beginDraw();
    font.drawText("A", 0, 0, red, black, 1.0f, Alignment::Left, 100, false, -1, true);
    const auto& v = font.getQueuedVertices();
    // 'A' is 65: column 1, row 4 of the grid.
    EXPECT_FLOAT_EQ(v[1].u, 16.0f / 256);
    // The quad takes only the advance of 10 of the 16-pixel cell, so u runs to 26 / 256.
    EXPECT_FLOAT_EQ(v[3].u, 26.0f / 256);
    EXPECT_FLOAT_EQ(v[1].v, 64.0f / 256);
    EXPECT_FLOAT_EQ(v[0].v, 80.0f / 256);
    // The first colour goes to the top vertices and the second to the bottom ones.
    EXPECT_EQ(v[1].colour, red);
    EXPECT_EQ(v[3].colour, red);
    EXPECT_EQ(v[0].colour, black);
    EXPECT_EQ(v[2].colour, black);
    // The bottom edge lies one cell, 16 pixels, below y 0.
    EXPECT_FLOAT_EQ(v[0].y, 16);
    font.endDraw();
}

TEST_F(BitmapFontTest, ABatchIsBegunAndEndedOnce)
{
    // endDraw with no batch open and a second beginDraw both return false; glyphs of both drawText
    // calls gather in the one batch until endDraw empties it.
    EXPECT_FALSE(font.endDraw());
    EXPECT_TRUE(font.beginDraw());
    EXPECT_FALSE(font.beginDraw());
    font.drawText("ABC", 0, 0, white, white, 1.0f, Alignment::Left, 100, false, -1, true);
    font.drawText("DE", 0, 0, white, white, 1.0f, Alignment::Left, 100, false, -1, true);
    EXPECT_EQ(font.getQueuedGlyphs(), 5);
    EXPECT_TRUE(font.endDraw());
    EXPECT_EQ(font.getQueuedGlyphs(), 0);
    EXPECT_FALSE(font.isDrawing());
}

TEST_F(BitmapFontTest, TextOutsideABatchDrawsItself)
{
    // Without beginDraw, drawText opens and ends a batch of its own, leaving nothing queued.
    font.drawText("ABC", 0, 0, white, white, 1.0f, Alignment::Left, 100, false, -1, true);
    EXPECT_FALSE(font.isDrawing());
    EXPECT_EQ(font.getQueuedGlyphs(), 0);
}

TEST_F(BitmapFontTest, AFullBatchIsFlushedBeforeMoreTextIsQueued)
{
    font.beginDraw();
    const std::string line(600, 'A');
    // The second line of 600 doesn't fit beside the first, so the first is flushed and only the
    // second stays queued, the batch still open.
    font.drawText(line, 0, 0, white, white, 1.0f, Alignment::Left, 100000, false, -1, false);
    font.drawText(line, 0, 0, white, white, 1.0f, Alignment::Left, 100000, false, -1, false);
    EXPECT_EQ(font.getQueuedGlyphs(), 600);
    EXPECT_TRUE(font.isDrawing());
    font.endDraw();
}

TEST_F(BitmapFontTest, EmptyOrOverlongTextDrawsNothing)
{
    font.beginDraw();
    EXPECT_EQ(font.drawText("", 100, 0, white, white, 1.0f, Alignment::Left, 100, false, -1, true), 0);
    // At 1024 characters the text is refused whole, returning 0 and queueing nothing; 1023 are
    // drawn, the pen ending at 10230 from 0.
    EXPECT_EQ(
        font.drawText(std::string(1024, 'A'), 100, 0, white, white, 1.0f, Alignment::Left, 100, false, -1, true), 0);
    EXPECT_EQ(font.getQueuedGlyphs(), 0);
    EXPECT_EQ(
        font.drawText(std::string(1023, 'A'), 0, 0, white, white, 1.0f, Alignment::Left, 100000, false, -1, true),
        10230);
    font.endDraw();
}

TEST_F(BitmapFontTest, MeasuringQueuesNothing)
{
    font.beginDraw();
    // The measure flag returns the pen, 100 + 30, without queueing the glyphs.
    EXPECT_EQ(font.drawText("ABC", 100, 0, white, white, 1.0f, Alignment::Left, 1000, true, -1, true), 130);
    EXPECT_EQ(font.getQueuedGlyphs(), 0);
    font.endDraw();
}

struct FontPartCase {
    const char* name;
    // 0 is the glyph image, 1 the width table, any other kind neither.
    int kind;
    std::string content; // no file when empty
    bool loads;
};

void PrintTo(const FontPartCase& c, std::ostream* out) { *out << c.name; }

class FontPartTest : public ::testing::TestWithParam<FontPartCase> {
protected:
    TempWorkspace workspace;
    Display display;
};

TEST_P(FontPartTest, PartsLoadOnlyWhenComplete)
{
    const FontPartCase& c = GetParam();
    workspace.writeMinimalData();
    // The path follows the kind only; for the other kind no file is written and none is needed.
    const std::string path = c.kind == BitmapFont::glyphImage ? "data/fonts/part.png" : "data/fonts/part.dat";
    if (!c.content.empty())
        workspace.writeFile(path, c.content);
    BitmapFont font(display);
    EXPECT_EQ(font.loadPart(c.kind, path), c.loads);
}

// An image loads at 16 by 16 but not at 8 rows high; a width table needs 256 bytes and reads only
// the first 256 of a longer one.
INSTANTIATE_TEST_SUITE_P(Cases, FontPartTest,
    ::testing::Values(FontPartCase{"MissingImage", 0, "", false},
        FontPartCase{"NotAnImage", 0, "garbage garbage garbage", false},
        FontPartCase{"ImageTooSmallForCells", 0, pngImage(32, 8, white), false},
        FontPartCase{"SmallestImage", 0, pngImage(16, 16, white), true},
        FontPartCase{"MissingWidths", 1, "", false},
        FontPartCase{"ShortWidths", 1, std::string(255, '\x08'), false},
        FontPartCase{"ExactWidths", 1, std::string(256, '\x08'), true},
        FontPartCase{"LongerWidthsReadTheFirst256", 1, std::string(300, '\x08'), true},
        FontPartCase{"OtherKind", 2, "", true}),
    CaseName());

TEST(BitmapFontWidthsTest, WidthsAreSignedBytesAndSixteenBeforeTheTableIsRead)
{
    TempWorkspace workspace;
    Display display;
    BitmapFont font(display);
    // Before the table is read every width is 16.
    EXPECT_EQ(font.getCharacterWidth('A'), 16);
    std::string widths(256, '\x08');
    // 0xF6 read as a signed byte is -10.
    widths['A'] = '\xF6';
    workspace.writeFile("data/fonts/w.dat", widths);
    ASSERT_TRUE(font.loadPart(BitmapFont::widthTable, "data/fonts/w.dat"));
    EXPECT_EQ(font.getCharacterWidth('A'), -10);
    EXPECT_EQ(font.getCharacterWidth(0xE9), 8) << "codes above 127 are table entries too";
}

struct ShadowCase {
    const char* name;
    std::uint32_t text;
    std::uint32_t shadow;
};

void PrintTo(const ShadowCase& c, std::ostream* out) { *out << c.name; }

class ShadowTest : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowTest, ShadowIsWhiteBehindBlackElseBlackWithTheTextsAlpha)
{
    EXPECT_EQ(TextSprite::shadowColour(GetParam().text), GetParam().shadow);
}

// Of these colours only opaque black gets a white shadow; half-transparent black and 0xFF000001
// keep a black one.
INSTANTIATE_TEST_SUITE_P(Cases, ShadowTest,
    ::testing::Values(ShadowCase{"OpaqueBlack", black, white}, ShadowCase{"Red", red, black},
        ShadowCase{"HalfTransparentWhite", 0x80FFFFFF, 0x80000000},
        ShadowCase{"HalfTransparentBlack", 0x80000000, 0x80000000},
        ShadowCase{"AlmostBlack", 0xFF000001, black}),
    CaseName());

class TextSpriteTest : public BitmapFontTest {};

TEST_F(TextSpriteTest, DrawQueuesTheShadowOnePixelLeftAndDownThenTheText)
{
    // Shadow and text are placed at the position cut to whole pixels, 100 and 50, the shadow at
    // 99, 51; the shadow is queued first so the text lies over it.
    TextSprite text("AB", &font, 100.7f, 50.2f, red, 1000);
    text.draw();
    ASSERT_EQ(font.getQueuedGlyphs(), 4);
    EXPECT_EQ(glyphCorners(), "99,51 109,51 100,50 110,50");
    EXPECT_EQ(font.getQueuedVertices()[1].colour, black);
    EXPECT_EQ(font.getQueuedVertices()[2 * 4 + 1].colour, red);
    // The pen is the text's, not the shadow's: 100 + 20.
    EXPECT_EQ(text.getPen(), 120);
    EXPECT_TRUE(font.isDrawing()) << "the renderer ends the batch";
    font.endDraw();
}

TEST_F(TextSpriteTest, HiddenOrShadowlessTextQueuesLess)
{
    TextSprite text("AB", &font, 100, 50, red, 1000);
    text.setDropShadow(false);
    text.draw();
    EXPECT_EQ(font.getQueuedGlyphs(), 2);
    font.endDraw();
    text.hide();
    // A hidden sprite doesn't even open a batch.
    text.draw();
    EXPECT_FALSE(font.isDrawing());
}

TEST_F(TextSpriteTest, MeasureLaysOutFromOnePixelLeftWithoutDrawing)
{
    TextSprite text("AB", &font, 100.7f, 50, red, 1000);
    // From 100.7, cut to 100 and one pixel left, 99 + 20 = 119; at scale 2 the advances are 20
    // each, 99 + 40 = 139.
    EXPECT_EQ(text.measure(), 119);
    text.setScaleX(2);
    EXPECT_FLOAT_EQ(text.getScaleY(), 2) << "one scale for both axes";
    EXPECT_EQ(text.measure(), 139);
    EXPECT_FALSE(font.isDrawing());
}

TEST_F(TextSpriteTest, WithoutAFontItMeasuresZeroAndDrawsNothing)
{
    TextSprite text("AB", nullptr, 100, 50, red, 1000);
    // With no font there is nothing to lay out: measure and the pen stay at 0.
    EXPECT_EQ(text.measure(), 0);
    text.draw();
    EXPECT_EQ(text.getPen(), 0);
}

TEST_F(TextSpriteTest, ADrawWithoutAFontIsLoggedWhileLoggingIsOn)
{
    // No log is open at the start, so a draw with logging off writes no file.
    destroyDebugLogs();
    std::filesystem::create_directories(getSaveFolder());
    const std::string logFile = getSaveFolder() + "log.txt";
    TextSprite text("AB", nullptr, 100, 50, red, 1000);
    text.draw();
    EXPECT_FALSE(std::filesystem::exists(logFile));

    // With the main log's flag on, the same draw writes one line naming the text.
    enableFlag(mainLog());
    text.draw();
    destroyDebugLogs();
    std::ifstream log(logFile);
    const std::string written((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "0: Text sprite without a font: AB\n");
}

}
