/*
 * Exercises Display against a real window and device opened through Engine. It covers texture
 * loading with its magenta colour key and the release of unedited pixels, and quad drawing with
 * its slanted top edge, corner offsets, rotation and colour modulation. It also checks the error
 * state of a Display that has no device. Each fixture test starts from a white frame, so any pixel
 * a draw left alone reads white when the device's pixels are read back.
 */
#include "engine/Display.h"
#include "engine/Engine.h"
#include "platform/EventInjector.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr float quarterTurn = 1.57079633f;

// A small windowed engine with its window and device, as the game opens it.
class DisplayTest : public ::testing::Test {
protected:
    static constexpr int width = 48;
    static constexpr int height = 40;

    void SetUp() override
    {
        // Drops input injected by earlier tests so none of it reaches the new window.
        platform::EventInjector::discardAll();
        workspace.writeMinimalData();
        engine = std::make_unique<Engine>();
        engine->setSize(width, height);
        // A failed ASSERT in SetUp stops the test before its body runs, and the engine's error
        // text says why.
        ASSERT_EQ(engine->createWindowAndDevice(), resultOk) << engine->getErrorText();
        display().clear(white);
    }

    Display& display() { return engine->getDisplay(); }
    platform::Image frame() { return display().getDevice()->readPixels(); }

    // The first and last column of the given colour in a row; -1 when none.
    std::pair<int, int> span(const platform::Image& image, int y, std::uint32_t colour)
    {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return {first, last};
    }

    TempWorkspace workspace;
    std::unique_ptr<Engine> engine;
};

struct ColourKeyCase {
    const char* name;
    // inFile is the pixel written to the PNG, withAlpha says whether the file carries an alpha
    // channel, and loaded is the pixel expected after loading.
    std::uint32_t inFile;
    bool withAlpha;
    std::uint32_t loaded;
};

void PrintTo(const ColourKeyCase& c, std::ostream* out) { *out << c.name; }

class ColourKeyTest : public DisplayTest, public ::testing::WithParamInterface<ColourKeyCase> {};

TEST_P(ColourKeyTest, OnlyOpaqueMagentaBecomesTransparent)
{
    const ColourKeyCase& c = GetParam();
    workspace.writeFile("data/images/key.png", pngImage(2, 1, {c.inFile, red}, c.withAlpha));
    platform::Size info;
    // The file was written under data/images, so the lookup accepts backslashes and a different
    // letter case.
    const auto texture = display().loadTexture("data\\Images\\key.png", info);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixels().pixel(0, 0), c.loaded);
    EXPECT_EQ(texture->pixels().pixel(1, 0), red);
}

// Only exactly 0xFFFF00FF turns into fully transparent black, even when the file has no alpha
// channel; every other colour, including almost-magenta and half-transparent magenta, loads
// unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ColourKeyTest,
    ::testing::Values(ColourKeyCase{"OpaqueMagenta", 0xFFFF00FF, true, 0x00000000},
        ColourKeyCase{"MagentaWithoutAlphaChannel", 0xFFFF00FF, false, 0x00000000},
        ColourKeyCase{"HalfTransparentMagenta", 0x80FF00FF, true, 0x80FF00FF},
        ColourKeyCase{"AlmostMagenta", 0xFFFE00FF, true, 0xFFFE00FF},
        ColourKeyCase{"TransparentBlack", 0x00000000, true, 0x00000000},
        ColourKeyCase{"OpaqueBlack", 0xFF000000, false, 0xFF000000}),
    CaseName());

TEST_F(DisplayTest, LoadedTextureTellsItsRealSizeAndDrawsKeyedPixelsTransparent)
{
    std::vector<std::uint32_t> pixels(5 * 3, red);
    pixels[0] = 0xFFFF00FF;
    workspace.writeFile("data/images/odd.png", pngImage(5, 3, pixels, true));
    platform::Size info;
    auto texture = display().loadTexture("data\\images\\odd.png", info);
    ASSERT_TRUE(texture);
    // info reports the file's own 5 by 3 pixels.
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 3);

    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 5, 3};
    // At scale 4, source pixel 0 covers screen columns 0 to 3, so (1,1) falls on the keyed pixel
    // and shows the white background, while (6,1) falls on source pixel 1.
    drawing.scaleX = 4;
    drawing.scaleY = 4;
    ASSERT_TRUE(display().getDevice()->drawImage(*texture, drawing));
    const platform::Image shown = frame();
    EXPECT_EQ(shown.pixel(1, 1), white);
    EXPECT_EQ(shown.pixel(6, 1), red);
}

TEST_F(DisplayTest, AnUnreadableImageGivesNoTexture)
{
    // A valid PNG signature followed by bytes that are not an image, so the load must fail.
    workspace.writeFile("data/images/broken.png", "\x89PNG\r\n\x1a\n truncated");
    platform::Size info;
    EXPECT_FALSE(display().loadTexture("data\\images\\broken.png", info));
    EXPECT_FALSE(display().loadTexture("data\\images\\missing.png", info));
    EXPECT_EQ(info.width, 0);
}

// Only the picture being worked on keeps its pixels beside the device's
// copy: loading the next one lets go of those nobody edited.
TEST_F(DisplayTest, LoadingAPictureLetsGoOfTheUneditedPixelsOfTheOnesBefore)
{
    workspace.writeFile("data/images/two.png", pngImage(2, 1, {red, blue}));
    platform::Size info;
    auto edited = display().loadTexture("data\\images\\two.png", info);
    ASSERT_TRUE(edited);
    edited->pixels().setPixel(0, 0, blue);
    // pixelsChanged marks the texture as edited, which keeps its pixels when later loads let go of
    // the others.
    edited->pixelsChanged();
    auto drawn = display().loadTexture("data\\images\\two.png", info);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->holdsPixels()) << "the picture just loaded may still be edited";

    const auto next = display().loadTexture("data\\images\\two.png", info);
    ASSERT_TRUE(next);
    EXPECT_FALSE(drawn->holdsPixels());
    EXPECT_TRUE(next->holdsPixels());
    EXPECT_EQ(edited->pixels().pixel(0, 0), blue) << "an edit is kept";
    // pixels() on a released texture reads the file again, so it shows the original red.
    EXPECT_EQ(drawn->pixels().pixel(0, 0), red) << "read again from the file when asked for";
}

TEST_F(DisplayTest, QuadTopEdgeStandsOnePixelLeftOfTheBottomEdge)
{
    platform::GpuTexture texture(platform::Image(4, 4, red));
    ASSERT_EQ(display().drawQuad(&texture, {10, 5, 30, 25}, white, 0, "red", 0, 0, 0, 0), resultOk);
    const platform::Image shown = frame();
    // Row 5 is the first row inside {10, 5, 30, 25} and row 24 the last; the rectangle leaves out
    // its right and bottom edges, as the empty rows 4 and 25 show.
    const auto top = span(shown, 5, red);
    const auto bottom = span(shown, 24, red);
    // The top row runs from column 9 to 28, one column left of the bottom row's 10 to 29.
    EXPECT_EQ(top.first, bottom.first - 1);
    EXPECT_EQ(top.second, bottom.second - 1);
    EXPECT_EQ(bottom.first, 10);
    EXPECT_EQ(bottom.second, 29);
    EXPECT_EQ(span(shown, 4, red).first, -1);
    EXPECT_EQ(span(shown, 25, red).first, -1);
}

TEST_F(DisplayTest, QuadCornerOffsetsMoveEachCornerDown)
{
    platform::GpuTexture texture(platform::Image(4, 4, red));
    // The first two offsets of 6 move the top corners down from row 5 to row 11, so row 10 stays
    // empty.
    ASSERT_EQ(display().drawQuad(&texture, {10, 5, 30, 25}, white, 0, "red", 6, 6, 0, 0), resultOk);
    const platform::Image shown = frame();
    EXPECT_EQ(span(shown, 10, red).first, -1);
    EXPECT_NE(span(shown, 11, red).first, -1);
}

TEST_F(DisplayTest, RotatedQuadTurnsAboutItsCentre)
{
    // A tall quad, top half red and bottom half blue, turned a quarter:
    // wide, with the red half on the right.
    platform::Image image(4, 4, blue);
    for (int x = 0; x < 4; ++x) {
        image.setPixel(x, 0, red);
        image.setPixel(x, 1, red);
    }
    platform::GpuTexture texture(std::move(image));
    // The 12 by 32 quad centred on (24, 20) turns into one 32 wide and 12 tall about that centre.
    // (36, 20) and (12, 20) then fall on the red and blue halves, and (24, 6) and (24, 33), once
    // inside the quad, show background.
    ASSERT_EQ(display().drawQuad(&texture, {18, 4, 30, 36}, white, quarterTurn, "halves", 9, 9, 9, 9), resultOk);
    const platform::Image shown = frame();
    EXPECT_EQ(shown.pixel(36, 20), red);
    EXPECT_EQ(shown.pixel(12, 20), blue);
    EXPECT_EQ(shown.pixel(24, 6), white);
    EXPECT_EQ(shown.pixel(24, 33), white);
}

TEST_F(DisplayTest, QuadColourModulatesTheTexture)
{
    platform::GpuTexture texture(platform::Image(4, 4, white));
    // A white texture multiplied by the blue quad colour gives exactly blue.
    ASSERT_EQ(display().drawQuad(&texture, {10, 10, 20, 20}, blue, 0, "white", 0, 0, 0, 0), resultOk);
    EXPECT_EQ(frame().pixel(15, 15), blue);
}

TEST(DisplayWithoutDeviceTest, ReportsTheFailedBlit)
{
    Display display;
    EXPECT_EQ(display.getErrorText(), "None");
    platform::GpuTexture texture(platform::Image(1, 1, red));
    EXPECT_EQ(display.drawQuad(&texture, {0, 0, 1, 1}, white, 0, "red", 0, 0, 0, 0), resultFailed);
    EXPECT_EQ(display.getErrorText(), "Blit Failed");
    // Without a device the cooperative level reads Lost and a reset fails.
    EXPECT_EQ(display.testCooperativeLevel(), platform::DeviceState::Lost);
    EXPECT_EQ(display.resetDevice(), resultFailed);
}

}
