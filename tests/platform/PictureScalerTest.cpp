/*
 * Checks platform::PictureScaler, which stretches a picture onto a target rectangle of a window
 * but writes only a requested area. Windows start filled with a marker colour, so any pixel
 * written outside the area shows. A render of the whole target serves as the reference each
 * partial render must match.
 */
#include "platform/PictureScaler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Pixels still holding this value were never written by the scaler.
constexpr std::uint32_t untouched = 0x12345678;

// A picture whose every pixel differs from its neighbours.
std::vector<std::uint32_t> patterned(int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u % 0xFFFFFF);
    return pixels;
}

// Row-major window pixels, all starting as untouched.
struct Window {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    Window(int width, int height)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), untouched)
    {
    }

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

Window scaled(const std::vector<std::uint32_t>& picture, platform::Size size, const platform::Rect& target,
    platform::Size window, const platform::Rect& area)
{
    Window out(window.width, window.height);
    // Both strides count pixels: the picture's width and the window's width.
    platform::PictureScaler(size, target)
        .scale(picture.data(), static_cast<std::size_t>(size.width), out.pixels.data(),
            static_cast<std::size_t>(window.width), area);
    return out;
}

TEST(PictureScalerTest, AnyPartComesOutAsInTheWholePictureAndNothingElseIsWritten)
{
    const platform::Size size{13, 9};
    const platform::Size window{40, 30};
    const platform::Rect target{3, 2, 38, 27};
    const std::vector<std::uint32_t> picture = patterned(size.width, size.height);
    const Window whole = scaled(picture, size, target, window, target);
    const platform::Rect parts[]{
        {3, 2, 4, 3}, {37, 26, 38, 27}, {10, 2, 11, 27}, {3, 14, 38, 15}, {17, 9, 29, 21}, {0, 0, 40, 30}};
    for (const platform::Rect& part : parts) {
        const Window piece = scaled(picture, size, target, window, part);
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                const bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom
                    && x >= target.left && x < target.right && y >= target.top && y < target.bottom;
                // A pixel's colour must not depend on which area was asked for.
                ASSERT_EQ(piece.at(x, y), inside ? whole.at(x, y) : untouched)
                    << "part " << part.left << "," << part.top << " at " << x << "," << y;
            }
        }
    }
}

TEST(PictureScalerTest, KeepsColoursExactWhereThereIsNothingToMix)
{
    const std::vector<std::uint32_t> picture = patterned(5, 4);
    const Window same = scaled(picture, {5, 4}, {0, 0, 5, 4}, {5, 4}, {0, 0, 5, 4});
    EXPECT_EQ(same.pixels, picture) << "unscaled, a copy";

    const std::vector<std::uint32_t> plain(12, 0xFF8040C0);
    // 4x3 to 11x7 scales by uneven factors; mixing equal colours must not drift through rounding.
    const Window grown = scaled(plain, {4, 3}, {0, 0, 11, 7}, {11, 7}, {0, 0, 11, 7});
    for (const std::uint32_t pixel : grown.pixels)
        ASSERT_EQ(pixel, 0xFF8040C0u) << "one colour stays that colour";
}

TEST(PictureScalerTest, MixesNeighboursByDistanceAndHoldsTheEdges)
{
    // Black then white, doubled: the outer pixels sample beyond the edge and
    // keep the edge pixel, the inner ones lie a quarter and three quarters
    // of the way.
    const std::vector<std::uint32_t> picture{0xFF000000, 0xFFFFFFFF};
    const Window doubled = scaled(picture, {2, 1}, {0, 0, 4, 1}, {4, 1}, {0, 0, 4, 1});
    EXPECT_EQ(doubled.at(0, 0), 0xFF000000u);
    EXPECT_EQ(doubled.at(3, 0), 0xFFFFFFFFu);
    // 64 and 191 are a quarter and three quarters of 255, with one off allowed.
    EXPECT_NEAR(static_cast<int>(doubled.at(1, 0) & 0xFF), 64, 1);
    EXPECT_NEAR(static_cast<int>(doubled.at(2, 0) & 0xFF), 191, 1);
    EXPECT_EQ(doubled.at(1, 0) >> 24, 0xFFu) << "alpha mixed like the colours";
}

}
