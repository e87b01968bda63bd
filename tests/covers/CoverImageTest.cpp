#include "covers/CoverImage.h"
#include "platform/Image.h"
#include "support/JpegFiles.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The quantisation tables of a JPEG: at quality 100 every step is 1.
bool quantisesAtQuality100(const std::string& jpeg)
{
    bool found = false;
    for (std::size_t at = jpeg.find("\xFF\xDB"); at != std::string::npos; at = jpeg.find("\xFF\xDB", at + 2)) {
        const std::size_t length =
            (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        for (std::size_t table = at + 4; table + 65 <= at + 2 + length; table += 65) {
            for (std::size_t step = 1; step <= 64; ++step) {
                if (jpeg[table + step] != 1)
                    return false;
            }
            found = true;
        }
    }
    return found;
}

class CoverImageTest : public ::testing::Test {
protected:
    CoverImage load(const std::string& jpeg)
    {
        workspace.writeFile("picture.jpg", jpeg);
        return CoverImage::fromJpegFile("picture.jpg");
    }

    TempWorkspace workspace;
};

TEST_F(CoverImageTest, ShrinksToTheCoverSizeAndEncodesAtFullQuality)
{
    CoverImage cover = load(jpegImage(500, 300));
    EXPECT_EQ(cover.width(), 500);
    EXPECT_EQ(cover.channels(), 3);
    cover.shrinkToCover();
    EXPECT_EQ(cover.width(), 115);
    EXPECT_EQ(cover.height(), 115);
    const std::string jpeg = cover.toJpeg(100);
    EXPECT_TRUE(quantisesAtQuality100(jpeg));
    workspace.writeFile("cover.jpg", jpeg);
    const auto decoded = platform::Image::load("cover.jpg");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width(), 115);
    EXPECT_EQ(decoded->height(), 115);
}

TEST_F(CoverImageTest, GreyStaysGreyAndCmykBecomesRgb)
{
    EXPECT_EQ(load(jpegImage(40, 40, 0x808080, 1)).channels(), 1);
    CoverImage cmyk = load(jpegImage(115, 115, 0xC08040, 4));
    EXPECT_EQ(cmyk.channels(), 3);
    cmyk.shrinkToCover();
    workspace.writeFile("cover.jpg", cmyk.toJpeg(100));
    const auto decoded = platform::Image::load("cover.jpg");
    ASSERT_TRUE(decoded.has_value());
    // The fixture's inks are its colour's levels with no black: the top left
    // pixel comes back close to 0xC08040.
    const std::uint32_t pixel = decoded->pixel(0, 0);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0xC0, 6);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x80, 6);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0x40, 6);
}

TEST_F(CoverImageTest, WhatIsNoReadableJpegFails)
{
    EXPECT_THROW(load("not a picture"), std::runtime_error);
    EXPECT_THROW(load(""), std::runtime_error);
    EXPECT_THROW((void)CoverImage::fromJpegFile("missing.jpg"), std::runtime_error);
    const std::string jpeg = jpegImage(64, 64);
    EXPECT_THROW(load(jpeg.substr(0, 40)), std::runtime_error) << "cut inside the header";
}

// Pictures that fail midway through their scan, or are cut short there (the
// decoder would fill the rest with grey); the first once left the image
// library's row buffer behind. The sanitizer build checks that nothing is.
TEST_F(CoverImageTest, ADamagedPictureFailsWholly)
{
    const std::string known = std::string(VINTRA_SOURCE_DIR) + "/tests/fuzz/known/image/";
    for (const char* file : {"jpeg-error-midscan.jpg", "jpeg-cut-midscan.jpg", "jpeg-cut-midscan-with-end-marker.jpg"})
        EXPECT_THROW((void)CoverImage::fromJpegFile(known + file), std::runtime_error) << file;
}

TEST_F(CoverImageTest, APictureLargerThanTheCapIsRefusedBeforeDecoding)
{
    EXPECT_THROW(load(withFrameSize(jpegImage(16, 16), 20000, 20000)), std::runtime_error);
}

}
