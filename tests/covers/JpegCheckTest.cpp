/*
 * Tests the JPEG header check, which throws a runtime_error whose message begins with the refused
 * image's name, and the check that a file ends with its end marker, using images built by the test
 * support code.
 */
#include "covers/JpegCheck.h"
#include "support/JpegFiles.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The reason the header check gives, "" when it takes the bytes.
std::string refusal(const std::string& bytes)
{
    // Turns the throw into a returned message so that each case compares text; an exception of any
    // other type escapes and fails the test.
    try {
        checkJpegHeader(bytes, "picture");
        return "";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(JpegCheckTest, TakesAWholeJpegHeader)
{
    EXPECT_EQ(refusal(jpegImage(300, 200)), "");
}

TEST(JpegCheckTest, RefusesAPictureClaimingMoreThanTheLargestSide)
{
    const std::string reason = refusal(withFrameSize(jpegImage(16, 16), 20000, 20000));
    EXPECT_NE(reason.find("larger than 4096 pixels a side"), std::string::npos) << reason;
}

TEST(JpegCheckTest, RefusesWhatIsNoJpegOrEndsBeforeTheFrame)
{
    const std::string jpeg = jpegImage(32, 32);
    // Cutting four bytes past where this marker starts leaves a header that ends before its frame
    // is complete.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    for (const std::string& bytes : {std::string(), std::string("<html>not a picture</html>"),
             std::string("\x89PNG\r\n\x1a\n"), jpeg.substr(0, frame + 4),
             std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)}) {
        const std::string reason = refusal(bytes);
        EXPECT_EQ(reason.rfind("The image picture is refused: ", 0), 0u) << reason;
    }
    EXPECT_EQ(refusal(pngImage(4, 4, 0xFF000000)), "The image picture is refused: a PNG, not a JPEG.");
}

TEST(JpegCheckTest, AWholeFileEndsWithItsEndMarker)
{
    const std::string jpeg = jpegImage(64, 64);
    EXPECT_TRUE(jpegEndsComplete(jpeg));
    EXPECT_FALSE(jpegEndsComplete(jpeg.substr(0, jpeg.size() / 2)));
    EXPECT_FALSE(jpegEndsComplete(jpeg.substr(0, jpeg.size() - 1)));
    EXPECT_FALSE(jpegEndsComplete("\xFF\xD9"));
    // Zero bytes after the end marker still count as complete, but any other trailing bytes do
    // not.
    EXPECT_TRUE(jpegEndsComplete(jpeg + std::string(64, '\0'))) << "zero bytes of padding";
    EXPECT_FALSE(jpegEndsComplete(jpeg + "garbage"));
    EXPECT_FALSE(jpegEndsComplete(std::string(64, '\0')));
}

}
