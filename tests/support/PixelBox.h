#pragma once

#include "platform/Image.h"

#include <functional>

// The smallest box, edges included, around the pixels of a picture that a
// test picks out; empty when it picks none.
struct PixelBox {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;

    static PixelBox around(const platform::Image& image, const std::function<bool(int x, int y)>& picked);

    bool empty() const { return right < 0; }
    void add(int x, int y);
};
