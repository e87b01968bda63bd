/*
 * Checks where platform::Letterbox places a logical picture inside a window, that the picture and
 * its bars cover the window, and that windowArea maps a picture area to window pixels. The second
 * test draws through platform::PictureScaler with the letterbox's rectangle. It inverts each test
 * area and requires every window pixel that changed to fall inside the area windowArea reports.
 */
#include "platform/Letterbox.h"
#include "platform/PictureScaler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Window size, logical size, where the picture must land as left, top, right, bottom, and whether
// it keeps its logical size.
struct Placement {
    platform::Size output;
    platform::Size logical;
    platform::Rect picture;
    bool unscaled;
};

// As SDL places a logical size, so that the mouse positions it scales back
// land where the picture shows.
const Placement placements[]{
    {{1024, 768}, {1024, 768}, {0, 0, 1024, 768}, true},
    {{1920, 1080}, {1024, 768}, {240, 0, 1680, 1080}, false},
    {{1280, 1024}, {1024, 768}, {0, 32, 1280, 992}, false},
    {{1366, 768}, {1024, 768}, {171, 0, 1195, 768}, true},
    {{1024, 800}, {1024, 768}, {0, 16, 1024, 784}, true},
    {{800, 600}, {1024, 768}, {0, 0, 800, 600}, false},
};

// Half-open: right and bottom are one past the last pixel.
bool inside(const platform::Rect& outer, int x, int y)
{
    return x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
}

TEST(LetterboxTest, CentresThePictureBetweenBlackBarsAsLargeAsItFits)
{
    // E.g. 1920x1080 with 1024x768 scales by 1080 / 768 = 1.40625 to 1440 wide, leaving 240 each
    // side. 1366x768 fits at scale 1, so it is unscaled, 1024 wide from (1366 - 1024) / 2 = 171.
    for (const Placement& placement : placements) {
        const platform::Letterbox letterbox(placement.output, placement.logical);
        const platform::Rect& picture = letterbox.picture();
        SCOPED_TRACE(std::to_string(placement.output.width) + "x" + std::to_string(placement.output.height));
        EXPECT_EQ(picture.left, placement.picture.left);
        EXPECT_EQ(picture.top, placement.picture.top);
        EXPECT_EQ(picture.right, placement.picture.right);
        EXPECT_EQ(picture.bottom, placement.picture.bottom);
        EXPECT_EQ(letterbox.isUnscaled(), placement.unscaled);
        // The bars and the picture cover the window once.
        long covered = static_cast<long>(picture.width()) * picture.height();
        // Each bar must start outside the picture, and the picture's and bars' areas must add up
        // to the window's; long keeps each product of sides in range.
        for (const platform::Rect& bar : letterbox.bars()) {
            EXPECT_FALSE(inside(picture, bar.left, bar.top));
            covered += static_cast<long>(bar.width()) * bar.height();
        }
        EXPECT_EQ(covered, static_cast<long>(placement.output.width) * placement.output.height);
    }
}

// Every window pixel whose colour changes when an area of the picture
// changes lies in the window area given for it: no gap at its edges, in
// the middle of the picture or at its borders, scaled up or down.
TEST(LetterboxTest, TheWindowAreaOfAnAreaHoldsEveryPixelItChanges)
{
    const platform::Size logical{24, 18};
    // Outputs at scale 1, at uneven enlargements, with side bars (60x30) and shrunk below the
    // logical size (17x20).
    const platform::Size outputs[]{{24, 18}, {45, 33}, {60, 30}, {17, 20}, {100, 77}};
    const platform::Rect areas[]{{0, 0, 1, 1}, {23, 17, 24, 18}, {5, 7, 6, 8}, {3, 0, 11, 18}, {0, 4, 24, 5},
        {9, 9, 15, 12}, {-3, -2, 2, 3}, {0, 0, 24, 18}};
    std::vector<std::uint32_t> before(static_cast<std::size_t>(logical.width * logical.height));
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 40503u % 0xFFFFFF);
    for (const platform::Size& output : outputs) {
        const platform::Letterbox letterbox(output, logical);
        const platform::PictureScaler scaler(logical, letterbox.picture());
        // Only the picture rectangle is drawn, so the bars stay zero in both renders and never
        // differ.
        const auto scale = [&](const std::vector<std::uint32_t>& picture) {
            std::vector<std::uint32_t> window(static_cast<std::size_t>(output.width * output.height));
            scaler.scale(picture.data(), static_cast<std::size_t>(logical.width), window.data(),
                static_cast<std::size_t>(output.width), letterbox.picture());
            return window;
        };
        const std::vector<std::uint32_t> shownBefore = scale(before);
        for (const platform::Rect& area : areas) {
            std::vector<std::uint32_t> after = before;
            // The area is clamped to the picture first: {-3, -2, 2, 3} inverts only the 2 by 3
            // pixels inside it. XOR with 0x00FFFFFF flips every colour bit and keeps alpha, so
            // each touched pixel changes.
            for (int y = std::max(area.top, 0); y < std::min(area.bottom, logical.height); ++y) {
                for (int x = std::max(area.left, 0); x < std::min(area.right, logical.width); ++x)
                    after[static_cast<std::size_t>(y * logical.width + x)] ^= 0x00FFFFFF;
            }
            const std::vector<std::uint32_t> shownAfter = scale(after);
            const platform::Rect window = letterbox.windowArea(area);
            // Even for an area hanging off the picture, the window area must lie inside the
            // picture.
            EXPECT_TRUE(inside(letterbox.picture(), window.left, window.top));
            EXPECT_LE(window.right, letterbox.picture().right);
            EXPECT_LE(window.bottom, letterbox.picture().bottom);
            for (int y = 0; y < output.height; ++y) {
                for (int x = 0; x < output.width; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y * output.width + x);
                    // Changed pixels must lie in the area; unchanged pixels inside it are allowed.
                    if (shownBefore[at] != shownAfter[at]) {
                        ASSERT_TRUE(inside(window, x, y)) << output.width << "x" << output.height << ", area at "
                                                          << area.left << "," << area.top << ": pixel " << x << ","
                                                          << y;
                    }
                }
            }
        }
    }
}

TEST(LetterboxTest, AnAreaOutsideThePictureHasNoWindowArea)
{
    const platform::Letterbox letterbox({64, 48}, {32, 32});
    // At 64x48 the 32x32 picture scales by 1.5 to 48x48, starting at x = 8. Column 32 starts past
    // its right edge, so the result is empty.
    const platform::Rect outside = letterbox.windowArea({32, 0, 40, 8});
    EXPECT_TRUE(outside.width() <= 0 || outside.height() <= 0);
    // 40x32 leaves 8 spare columns, 4 on each side, so the area only moves right by 4.
    const platform::Rect unscaled = platform::Letterbox({40, 32}, {32, 32}).windowArea({2, 3, 5, 7});
    EXPECT_EQ(unscaled.left, 6) << "moved by the bar";
    EXPECT_EQ(unscaled.top, 3);
    EXPECT_EQ(unscaled.right, 9);
    EXPECT_EQ(unscaled.bottom, 7);
}

}
