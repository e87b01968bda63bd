/*
 * Checks that platform::Image recognises PNG and JPEG by their leading bytes whatever the file is
 * named, and refuses anything else with an exact reason while leaving the file on disk as it was.
 * Small builders assemble just enough header bytes to reach each size and truncation check. The
 * whole pictures from the support helpers are cut or damaged to reach the decoding errors. Two
 * parameterised suites run the refusals and the pixel formats.
 */
#include "platform/Image.h"
#include "platform/ImageHeader.h"
#include "support/CaseName.h"
#include "support/JpegFiles.h"
#include "support/TempWorkspace.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes the low bytes of value most significant first, one char per byte: bigEndian(4097, 2)
// shifts by 8 then 0 and gives 0x10, 0x01. Higher bits are dropped, and 0 bytes gives an empty
// string.
std::string bigEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

// A PNG signature and header chunk claiming the size, and nothing after.
std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    // The length field of 13 counts the two 4-byte sizes and the five bytes after them; the four
    // zero bytes at the end stand where the chunk's checksum goes.
    return std::string("\x89PNG\r\n\x1a\n") + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) + bigEndian(height, 4)
        + std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0, 4);
}

// A JPEG start, an application segment and a baseline frame header.
std::string jpegHeader(std::uint16_t height, std::uint16_t width)
{
    // Sizes take 2 bytes each, height first as in the frame header. The application segment's
    // length of 4 counts its own two bytes plus "ab". The frame's 11 counts its length, the
    // precision byte, both sizes and the four closing bytes: 2 + 1 + 2 + 2 + 4.
    return std::string("\xFF\xD8\xFF\xE0", 4) + bigEndian(4, 2) + "ab" + "\xFF\xC0" + bigEndian(11, 2) + "\x08"
        + bigEndian(height, 2) + bigEndian(width, 2) + std::string("\x01\x01\x11\x00", 4);
}

// The inputs that crashed the game at start-up when it decoded every format
// SDL_image knows, each named .png.
const std::string xpm("/* XPM */\n\"1 1 1 1\",\n\"a c None\",\n\"b\",\n", 38);
const std::string gif("GIF87a\x1e\x00\x00\x00\x40\x00\x00\x2c\x00\x3csvg\x00\x05\x08\x00\x00\x0e\x81\x00\x00"
                      "\xff\x00\xff\x05\x08\x00\x00\x0e\x00\x3b\x00",
    39);
// 25 bytes declaring 23200 by 23200 pixels: 4.7 GB and an overflowing row offset.
const std::string hugeGif("GIF87a\xa0\x5a\xa0\x5a\x00\x00\x00,\x00\x00\x00\x00\xa0\x5a\xa0\x5a\x00\x02\x02\x44\x01", 25);

// One refused input: the name gtest shows, the bytes written to disk, and the reason load must
// report word for word.
struct BadImageCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Makes gtest print a case by its name instead of dumping its bytes.
void PrintTo(const BadImageCase& c, std::ostream* out) { *out << c.name; }

class BadImageTest : public ::testing::TestWithParam<BadImageCase> {};

// Besides failing with the exact reason, the load must leave bad.png byte for byte as it was
// written.
TEST_P(BadImageTest, IsRefusedWithTheReasonAndLeftAsItIs)
{
    TempWorkspace workspace;
    workspace.writeFile("bad.png", GetParam().bytes);
    std::string reason;
    EXPECT_FALSE(platform::Image::load("bad.png", &reason));
    EXPECT_EQ(reason, GetParam().reason);
    EXPECT_EQ(workspace.readFile("bad.png"), GetParam().bytes);
}

const char* notPngOrJpeg = "not a PNG or JPEG image";
// The 4097 cases below are one past this limit, and TheLargestSideDecodes shows the limit itself
// is accepted.
const char* tooLarge = "image larger than 4096 pixels a side";

// Truncations cut at known offsets. A PNG's 8-byte signature, first chunk length and type end at
// byte 16, so 20 bytes keep the width only. Bytes 12 to 15, the first chunk's type, are
// overwritten with IDAT. The header chunk ends at byte 33, where a chunk claiming 0x7FFFFFF0 bytes
// is inserted. In the JPEG header the frame marker starts at byte 8: 9 bytes hold only its first
// byte, and 16 stop inside the width. 0xFFFFFFFF reads as -1 as a signed 32-bit int, yet must be
// refused as too large.
INSTANTIATE_TEST_SUITE_P(Cases, BadImageTest,
    ::testing::Values(BadImageCase{"XpmNamedPng", xpm, notPngOrJpeg}, BadImageCase{"GifNamedPng", gif, notPngOrJpeg},
        BadImageCase{"GifOfTwentyThreeThousandPixelsASide", hugeGif, notPngOrJpeg},
        BadImageCase{"Tga", pngImage(1, 1, 0xFFFFFFFF).replace(0, 8, std::string("\0\0\2\0\0\0\0\0", 8)),
            notPngOrJpeg},
        BadImageCase{"Empty", "", notPngOrJpeg}, BadImageCase{"Text", "not a picture at all", notPngOrJpeg},
        BadImageCase{"PngOneColumnTooWide", pngHeader(4097, 1), tooLarge},
        BadImageCase{"PngOneRowTooHigh", pngHeader(1, 4097), tooLarge},
        BadImageCase{"PngOfTwoBillionPixelsASide", pngHeader(0x7FFFFFFF, 0x7FFFFFFF), tooLarge},
        BadImageCase{"PngSideBeyondInt", pngHeader(0xFFFFFFFF, 1), tooLarge},
        BadImageCase{"PngWithoutPixels", pngHeader(0, 5), "image without pixels"},
        BadImageCase{"PngCutInItsHeader", pngHeader(4, 4).substr(0, 20), "PNG file without its header"},
        // The decoder would read a chunk past the end of the file as if it
        // were there: two gigabytes of nothing took it seconds.
        BadImageCase{"PngChunkPastTheEnd",
            pngImage(2, 2, 0xFF000000).insert(33, bigEndian(0x7FFFFFF0, 4) + "gAMA" + bigEndian(0, 4)),
            "PNG file cut short"},
        BadImageCase{"PngWithoutItsEnd", pngImage(2, 2, 0xFF000000).substr(0, pngImage(2, 2, 0xFF000000).size() - 12),
            "PNG file cut short"},
        BadImageCase{"PngFirstChunkNotTheHeader", pngImage(2, 2, 0xFF000000).replace(12, 4, "IDAT"),
            "PNG file without its header"},
        BadImageCase{"JpegTooHigh", jpegHeader(5000, 10), tooLarge},
        BadImageCase{"JpegWithoutPixels", jpegHeader(0, 10), "image without pixels"},
        BadImageCase{"JpegWithoutAFrame", std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8),
            "JPEG file without a frame header"},
        BadImageCase{"JpegCutShort", jpegHeader(8, 8).substr(0, 9), "JPEG file cut short before its frame header"},
        BadImageCase{"JpegFrameHeaderCutShort", jpegHeader(8, 8).substr(0, 16), "JPEG frame header cut short"}),
    CaseName());

// A missing file and a folder named like a picture must both fail with some reason; its wording is
// not checked.
TEST(ImageTest, AFileThatCannotBeReadGivesAReason)
{
    TempWorkspace workspace;
    std::filesystem::create_directories(workspace.root() / "folder.png");
    for (const char* file : {"missing.png", "folder.png"}) {
        std::string reason;
        EXPECT_FALSE(platform::Image::load(file, &reason)) << file;
        EXPECT_FALSE(reason.empty()) << file;
    }
}

TEST(ImageTest, DamagedPixelsAfterAGoodHeaderAreADecodingError)
{
    std::string png = pngImage(4, 4, 0xFF000000);
    // XOR with 0x5A flips four bits of the byte 20 from the end; only a non-empty reason is
    // required.
    png[png.size() - 20] ^= 0x5A;
    std::string reason;
    EXPECT_FALSE(platform::Image::decode(png, &reason));
    EXPECT_FALSE(reason.empty());
}

TEST(ImageTest, TheSignatureNotTheNameTellsTheFormat)
{
    TempWorkspace workspace;
    // PNG bytes under a .jpg name. pixel(2, 1) is the last pixel of the 3 by 2 picture.
    workspace.writeFile("picture.jpg", pngImage(3, 2, 0xFF102030));
    const auto image = platform::Image::load("picture.jpg");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->pixel(2, 1), 0xFF102030u);
}

TEST(ImageTest, ACoverDecodesAsJpeg)
{
    const std::string cover = std::string(VINTRA_SOURCE_DIR) + "/tests/fuzz/seeds/image/cover.jpg";
    const auto image = platform::Image::load(cover);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 115);
    EXPECT_EQ(image->height(), 115);
}

// libjpeg only warns of a picture cut short or of damaged data, and fills
// the rest with grey: here the picture fails, whatever the damage.
TEST(ImageTest, ADamagedJpegIsADecodingError)
{
    const std::string jpeg = jpegImage(64, 64);
    // Three damages: the first two thirds (2000 of 3000 bytes, say), the same ending in the FF D9
    // end-of-image marker so it looks complete, and the whole file with two middle bytes
    // overwritten by an FF D0 restart marker.
    const std::string firstPart = jpeg.substr(0, jpeg.size() * 2 / 3);
    std::string scrambled = jpeg;
    scrambled[jpeg.size() / 2] = '\xFF';
    scrambled[jpeg.size() / 2 + 1] = '\xD0';
    for (const std::string& damaged : {firstPart, firstPart + "\xFF\xD9", scrambled}) {
        std::string reason;
        EXPECT_FALSE(platform::Image::decode(damaged, &reason));
        EXPECT_FALSE(reason.empty());
    }
}

TEST(ImageTest, AJpegFollowedByZeroBytesDecodes)
{
    // Trailing zero padding must not trip the strict decoding.
    const auto image = platform::Image::decode(jpegImage(20, 10) + std::string(100, '\0'));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 20);
}

TEST(ImageTest, GreyAndCmykJpegsComeOutAsArgb)
{
    // The last argument is 1 here and 4 below for the grey and CMYK pictures. A grey pixel must be
    // opaque with equal red, green and blue.
    const auto grey = platform::Image::decode(jpegImage(8, 8, 0x808080, 1));
    ASSERT_TRUE(grey);
    const std::uint32_t pixel = grey->pixel(0, 0);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_EQ((pixel >> 16) & 0xFF, pixel & 0xFF);
    EXPECT_EQ((pixel >> 8) & 0xFF, pixel & 0xFF);
    // The fixture's inks are its colour's levels with no black.
    const auto cmyk = platform::Image::decode(jpegImage(8, 8, 0xC08040, 4));
    ASSERT_TRUE(cmyk);
    // A tolerance of 6 allows for JPEG's lossy coding; green is not checked.
    EXPECT_NEAR(static_cast<int>((cmyk->pixel(0, 0) >> 16) & 0xFF), 0xC0, 6);
    EXPECT_NEAR(static_cast<int>(cmyk->pixel(0, 0) & 0xFF), 0x40, 6);
}

// The decoding is strict: the bundled covers must hold no damage the decoder
// would warn of.
TEST(ImageTest, EveryBundledCoverDecodesWhole)
{
    const std::filesystem::path bundled = std::filesystem::path(VINTRA_SOURCE_DIR) / "offlineDemo/covers";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bundled)) {
        // The extension comparison is exact, so files ending in an upper-case .JPG are skipped.
        if (entry.path().extension() != ".jpg")
            continue;
        std::string reason;
        EXPECT_TRUE(platform::Image::load(entry.path().string(), &reason)) << entry.path() << ": " << reason;
    }
}

TEST(ImageTest, TheLargestSideDecodes)
{
    // The size limit is inclusive: maxSide by 1 must decode.
    const auto image = platform::Image::decode(pngImage(platform::ImageHeader::maxSide, 1, 0xFF00FF00));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), platform::ImageHeader::maxSide);
}

// halfGreen has alpha 0x80, showing that alpha is carried through on its own and not forced to
// opaque.
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t halfGreen = 0x8000FF00;
constexpr std::uint32_t blue = 0xFF0000FF;

// One stored form of a 3 by 2 picture and the six ARGB values expected from it, row by row.
struct FormatCase {
    const char* name;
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
    workspace.writeFile("picture.png", c.bytes);
    std::string error;
    const auto image = platform::Image::load((workspace.root() / "picture.png").string(), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width(), 3);
    ASSERT_EQ(image->height(), 2);
    for (int y = 0; y < 2; ++y) {
        // Index y * 3 + x walks the expected values row by row: pixel (2, 1) is element 5.
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image->pixel(x, y), c.expected[static_cast<std::size_t>(y) * 3 + x]) << x << "," << y;
    }
}

// Without alpha the zero inputs come out 0xFF000000, opaque black. Palette entries keep their own
// alpha, whether zero or half.
INSTANTIATE_TEST_SUITE_P(Formats, ImageFormatTest,
    ::testing::Values(
        FormatCase{"TrueColourWithAlpha", pngImage(3, 2, {red, halfGreen, blue, blue, 0, red}),
            {red, halfGreen, blue, blue, 0, red}},
        FormatCase{"TrueColourWithoutAlphaIsOpaque", pngImage(3, 2, {red, 0xFF00FF00, blue, 0, 0, 0}, false),
            {red, 0xFF00FF00, blue, 0xFF000000, 0xFF000000, 0xFF000000}},
        FormatCase{"OpaquePalette", pngPaletteImage(3, 2, {red, 0xFF00FF00, blue}, {0, 1, 2, 2, 1, 0}),
            {red, 0xFF00FF00, blue, blue, 0xFF00FF00, red}},
        FormatCase{"PaletteWithOneTransparentEntry", pngPaletteImage(3, 2, {red, 0x00000000, blue}, {0, 1, 2, 2, 1, 0}),
            {red, 0, blue, blue, 0, red}},
        FormatCase{"PaletteWithHalfTransparency", pngPaletteImage(3, 2, {red, halfGreen, blue}, {0, 1, 2, 2, 1, 0}),
            {red, halfGreen, blue, blue, halfGreen, red}}),
    CaseName());

}
