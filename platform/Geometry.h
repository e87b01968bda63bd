#pragma once

namespace platform {

// A point in whole pixels.
struct Point {
    int x = 0;
    int y = 0;
};

// A size in whole pixels.
struct Size {
    int width = 0;
    int height = 0;
};

// A rectangle in whole pixels, by its edges: the right and bottom edges lie
// just past its last column and row, so its width is right - left.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

}
