/*
 * Turns scene entries and sprites into named screen boxes and checks layout rules with them in
 * gtest. Boxes come from the entries' recorded extents or, through inkOf(), from the near-white
 * pixels a frame actually shows inside a text's cells. visibleBoxes() and guideParts() gather the
 * boxes to compare, and expectApart() and expectInside() report each overlapping or escaping box
 * as a separate non-fatal failure.
 */
#include "support/LayoutBoxes.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

LayoutBox LayoutBox::of(const SceneEntry& entry)
{
    // Text boxes are named as describe() writes texts, so failure messages read like scene lines.
    return {entry.isText ? "text \"" + entry.text + "\"" : entry.name, entry.left, entry.top, entry.right,
        entry.bottom};
}

LayoutBox LayoutBox::of(const Sprite& sprite, const std::string& name)
{
    LayoutBox box = of(entryOf(sprite));
    box.name = name;
    return box;
}

LayoutBox LayoutBox::screen()
{
    // Fixed at the harness's default window size; a harness made with other options needs its own
    // box.
    return {"the screen", 0, 0, 1024, 768};
}

bool LayoutBox::overlaps(const LayoutBox& other) const
{
    // Strict comparisons: boxes that only share an edge, such as 0-10 and 10-20, do not overlap.
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

bool LayoutBox::contains(const LayoutBox& other) const
{
    // Inclusive comparisons: a box lying on the frame's edge, or equal to it, counts as inside.
    return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
}

std::string LayoutBox::describe() const
{
    std::ostringstream text;
    text << name << " (" << left << "," << top << ")-(" << right << "," << bottom << ")";
    return text.str();
}

namespace {

bool nearWhite(std::uint32_t argb)
{
    constexpr std::uint32_t least = 0xD0;
    // Only red, green and blue are tested; alpha is ignored.
    return ((argb >> 16) & 0xFF) >= least && ((argb >> 8) & 0xFF) >= least && (argb & 0xFF) >= least;
}

}

LayoutBox inkOf(const platform::Image& frame, const LayoutBox& cells)
{
    // Floor and ceil take in partly covered pixels; the range is clamped to the frame, so cells
    // off screen find no ink there.
    const int left = std::max(0, static_cast<int>(std::floor(cells.left)));
    const int top = std::max(0, static_cast<int>(std::floor(cells.top)));
    const int right = std::min(frame.width(), static_cast<int>(std::ceil(cells.right)));
    const int bottom = std::min(frame.height(), static_cast<int>(std::ceil(cells.bottom)));
    // With no near-white pixel found this zero-size box at the cells' top-left corner is returned.
    LayoutBox ink{cells.name, cells.left, cells.top, cells.left, cells.top};
    bool found = false;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!nearWhite(frame.pixel(x, y)))
                continue;
            const auto pixelLeft = static_cast<float>(x);
            const auto pixelTop = static_cast<float>(y);
            if (!found)
                ink = {cells.name, pixelLeft, pixelTop, pixelLeft + 1, pixelTop + 1};
            ink.left = std::min(ink.left, pixelLeft);
            ink.top = std::min(ink.top, pixelTop);
            ink.right = std::max(ink.right, pixelLeft + 1);
            ink.bottom = std::max(ink.bottom, pixelTop + 1);
            found = true;
        }
    }
    return ink;
}

std::vector<LayoutBox> visibleBoxes(const Scene& scene, const std::string& nameOrText)
{
    std::vector<LayoutBox> boxes;
    for (const SceneEntry& entry : scene.entries()) {
        // Unlike Scene::find, every visible match is kept, in draw order.
        if (entry.visible && (entry.isText ? entry.text == nameOrText : entry.name == nameOrText))
            boxes.push_back(LayoutBox::of(entry));
    }
    return boxes;
}

std::vector<LayoutBox> guideParts(const Scene& scene)
{
    std::vector<LayoutBox> parts;
    // The parts come grouped in this name order, each group in draw order; hidden parts are left
    // out.
    for (const char* name : {"pindle", "data\\images\\bubble.png", "button_pindleOK"}) {
        const std::vector<LayoutBox> found = visibleBoxes(scene, name);
        parts.insert(parts.end(), found.begin(), found.end());
    }
    return parts;
}

void expectApart(const std::vector<LayoutBox>& these, const std::vector<LayoutBox>& those)
{
    // Every pair is checked, so a non-empty box given in both lists fails against itself.
    for (const LayoutBox& one : these) {
        for (const LayoutBox& other : those)
            EXPECT_FALSE(one.overlaps(other)) << one.describe() << " covers " << other.describe();
    }
}

void expectInside(const std::vector<LayoutBox>& these, const LayoutBox& frame)
{
    for (const LayoutBox& one : these)
        EXPECT_TRUE(frame.contains(one)) << one.describe() << " leaves " << frame.describe();
}
