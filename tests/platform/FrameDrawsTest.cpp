/*
 * Checks the covers rectangle that FrameDraws works out for one added draw, that is, the pixels
 * the draw is known to fill completely. Each case adds four corners and a triangle list. It then
 * expects either a rectangle with whole-pixel edges or an empty one.
 */
#include "platform/FrameDraws.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CoverCase {
    std::string what;
    bool opaque;
    std::vector<platform::Vertex> corners;
    std::vector<int> triangles;
    platform::Rect covers;
};

// Corners go left-top, right-top, right-bottom, left-bottom, so the index triangles 0,1,2 and
// 0,2,3 split the rectangle along one diagonal.
std::vector<platform::Vertex> rectangle(float left, float top, float right, float bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Only an opaque upright rectangle whose two triangles fill it, with
// whole-pixel edges, is known to cover pixels.
TEST(FrameDrawsTest, AnOpaqueRectangleCoversThePixelsWithinItsEdges)
{
    // The mirrored case gives left 10 and right 2 and still expects 2 to 10, so the edges come out
    // sorted.
    const CoverCase cases[]{
        {"an opaque rectangle", true, rectangle(2, 3, 10, 7), {0, 1, 2, 0, 2, 3}, {2, 3, 10, 7}},
        {"split along the other diagonal", true, rectangle(2, 3, 10, 7), {0, 1, 3, 1, 2, 3}, {2, 3, 10, 7}},
        {"mirrored", true, rectangle(10, 3, 2, 7), {0, 1, 2, 0, 2, 3}, {2, 3, 10, 7}},
        {"not opaque", false, rectangle(2, 3, 10, 7), {0, 1, 2, 0, 2, 3}, {}},
        {"an edge between pixels", true, rectangle(2.5f, 3, 10, 7), {0, 1, 2, 0, 2, 3}, {}},
        {"two triangles over one half", true, rectangle(2, 3, 10, 7), {0, 1, 2, 1, 2, 3}, {}},
        {"one triangle twice", true, rectangle(2, 3, 10, 7), {0, 1, 2, 2, 1, 0}, {}},
        {"turned", true, {{2, 3}, {10, 4}, {9, 8}, {1, 7}}, {0, 1, 2, 0, 2, 3}, {}},
        {"a single triangle", true, rectangle(2, 3, 10, 7), {0, 1, 2}, {}},
    };
    for (const CoverCase& c : cases) {
        platform::FrameDraws frame;
        frame.begin(0xFF000000);
        frame.add(nullptr, platform::Sampling::Nearest, c.opaque, c.corners.data(), c.corners.size(),
            c.triangles.data(), c.triangles.size());
        const platform::Rect covers = frame.draws().front().covers;
        // An expected width of 0 stands for no cover; any rectangle with no width or no height is
        // accepted.
        if (c.covers.width() == 0) {
            EXPECT_TRUE(covers.width() <= 0 || covers.height() <= 0) << c.what;
            continue;
        }
        EXPECT_EQ(covers.left, c.covers.left) << c.what;
        EXPECT_EQ(covers.top, c.covers.top) << c.what;
        EXPECT_EQ(covers.right, c.covers.right) << c.what;
        EXPECT_EQ(covers.bottom, c.covers.bottom) << c.what;
    }
}

}
