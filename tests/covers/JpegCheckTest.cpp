#include "covers/JpegCheck.h"
#include "support/JpegFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(JpegCheckTest, ReadsTheFrameSize)
{
    const auto size = jpegFrameSize(jpegImage(300, 200));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 300);
    EXPECT_EQ(size->height, 200);
    const auto claimed = jpegFrameSize(withFrameSize(jpegImage(16, 16), 20000, 20000));
    ASSERT_TRUE(claimed.has_value());
    EXPECT_EQ(claimed->width, 20000);
}

TEST(JpegCheckTest, FindsNoSizeInWhatIsNoJpegOrEndsBeforeTheFrame)
{
    const std::string jpeg = jpegImage(32, 32);
    const std::size_t frame = jpeg.find("\xFF\xC0");
    EXPECT_FALSE(jpegFrameSize("").has_value());
    EXPECT_FALSE(jpegFrameSize("<html>not a picture</html>").has_value());
    EXPECT_FALSE(jpegFrameSize("\x89PNG\r\n\x1a\n").has_value());
    EXPECT_FALSE(jpegFrameSize(jpeg.substr(0, frame + 4)).has_value());
    EXPECT_FALSE(jpegFrameSize(std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)).has_value()) << "a length below 2";
}

TEST(JpegCheckTest, AWholeFileEndsWithItsEndMarker)
{
    const std::string jpeg = jpegImage(64, 64);
    EXPECT_TRUE(jpegEndsComplete(jpeg));
    EXPECT_FALSE(jpegEndsComplete(jpeg.substr(0, jpeg.size() / 2)));
    EXPECT_FALSE(jpegEndsComplete(jpeg.substr(0, jpeg.size() - 1)));
    EXPECT_FALSE(jpegEndsComplete("\xFF\xD9"));
}

}
