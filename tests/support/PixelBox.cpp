/*
 * Builds a bounding box by scanning every pixel row by row and widening the edges to each one the
 * predicate picks.
 */
#include "support/PixelBox.h"

#include <algorithm>

PixelBox PixelBox::around(const platform::Image& image, const std::function<bool(int x, int y)>& picked)
{
    PixelBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (picked(x, y))
                box.add(x, y);
        }
    }
    return box;
}

void PixelBox::add(int x, int y)
{
    // E.g. adding (3,5) and then (1,7) gives left 1, top 5, right 3 and bottom 7.
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
}
