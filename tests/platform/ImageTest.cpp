#include "platform/Image.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t halfGreen = 0x8000FF00;
constexpr std::uint32_t blue = 0xFF0000FF;

TEST(ImageTest, AFileThatIsNoImageGivesNothingAndAReason)
{
    TempWorkspace workspace;
    workspace.writeFile("garbage.png", "not a picture at all");
    workspace.writeFile("empty.png", "");
    for (const char* file : {"garbage.png", "empty.png", "missing.png"}) {
        std::string error;
        EXPECT_FALSE(platform::Image::load(file, &error)) << file;
        EXPECT_FALSE(error.empty()) << file;
    }
}

// A TGA of 24 bits per pixel (no alpha), top row first.
std::string opaqueTga(int width, int height, const std::vector<std::uint32_t>& rgb)
{
    std::string bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const int size : {width, height}) {
        bytes += static_cast<char>(size & 0xFF);
        bytes += static_cast<char>(size >> 8);
    }
    bytes += static_cast<char>(24);
    bytes += static_cast<char>(0x20);
    for (const std::uint32_t pixel : rgb) {
        bytes += static_cast<char>(pixel & 0xFF);
        bytes += static_cast<char>((pixel >> 8) & 0xFF);
        bytes += static_cast<char>((pixel >> 16) & 0xFF);
    }
    return bytes;
}

struct FormatCase {
    const char* name;
    const char* file;
    std::string bytes;
    std::vector<std::uint32_t> expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class ImageFormatTest : public ::testing::TestWithParam<FormatCase> {};

// However the file stores its pixels, they come out as ARGB, row by row.
TEST_P(ImageFormatTest, PixelsComeOutAsArgb)
{
    const FormatCase& c = GetParam();
    TempWorkspace workspace;
    workspace.writeFile(c.file, c.bytes);
    std::string error;
    const auto image = platform::Image::load((workspace.root() / c.file).string(), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width(), 3);
    ASSERT_EQ(image->height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image->pixel(x, y), c.expected[static_cast<std::size_t>(y) * 3 + x]) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFormatTest,
    ::testing::Values(
        FormatCase{"TrueColourPngWithAlpha", "a.png", pngImage(3, 2, {red, halfGreen, blue, blue, 0, red}),
            {red, halfGreen, blue, blue, 0, red}},
        FormatCase{"TgaWithoutAlphaIsOpaque", "b.tga", opaqueTga(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0, 0, 0}),
            {red, 0xFF00FF00, blue, 0xFF000000, 0xFF000000, 0xFF000000}},
        FormatCase{"OpaquePalette", "e.png", pngPaletteImage(3, 2, {red, 0xFF00FF00, blue}, {0, 1, 2, 2, 1, 0}),
            {red, 0xFF00FF00, blue, blue, 0xFF00FF00, red}},
        FormatCase{"PaletteWithOneTransparentEntry", "c.png",
            pngPaletteImage(3, 2, {red, 0x00000000, blue}, {0, 1, 2, 2, 1, 0}),
            {red, 0, blue, blue, 0, red}},
        FormatCase{"PaletteWithHalfTransparency", "d.png",
            pngPaletteImage(3, 2, {red, halfGreen, blue}, {0, 1, 2, 2, 1, 0}),
            {red, halfGreen, blue, blue, halfGreen, red}}),
    CaseName());

}
