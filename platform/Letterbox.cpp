#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// As SDL letterboxes a logical size: the scale of the side that fills the
// output, the other side cut down to whole pixels and centred.
Rect placePicture(Size output, Size logical)
{
    if (logical.width <= 0 || logical.height <= 0 || output.width <= 0 || output.height <= 0)
        return Rect{0, 0, output.width, output.height};
    const float wanted = static_cast<float>(logical.width) / static_cast<float>(logical.height);
    const float available = static_cast<float>(output.width) / static_cast<float>(output.height);
    if (std::fabs(wanted - available) < 0.0001f)
        return Rect{0, 0, output.width, output.height};
    if (wanted > available) {
        const float scale = static_cast<float>(output.width) / static_cast<float>(logical.width);
        const int height = static_cast<int>(std::floor(static_cast<float>(logical.height) * scale));
        const int top = (output.height - height) / 2;
        return Rect{0, top, output.width, top + height};
    }
    const float scale = static_cast<float>(output.height) / static_cast<float>(logical.height);
    const int width = static_cast<int>(std::floor(static_cast<float>(logical.width) * scale));
    const int left = (output.width - width) / 2;
    return Rect{left, 0, left + width, output.height};
}

// The window pixels along one axis that sample picture pixels first to
// end - 1: a window pixel at p samples the picture at (p + 0.5) / scale -
// 0.5 and so reads the pixel below that and the one after it.
void spanOf(int first, int end, int logical, int shownStart, int shownLength, int& from, int& to)
{
    const double scale = static_cast<double>(shownLength) / logical;
    from = shownStart + static_cast<int>(std::floor((first - 0.5) * scale - 0.5));
    to = shownStart + static_cast<int>(std::ceil((end + 0.5) * scale - 0.5));
    from = std::clamp(from, shownStart, shownStart + shownLength);
    to = std::clamp(to, from, shownStart + shownLength);
}

}

Letterbox::Letterbox(Size output, Size logical)
    : window(output)
    , logical(logical)
    , shown(placePicture(output, logical))
{
}

bool Letterbox::isUnscaled() const
{
    return shown.width() == logical.width && shown.height() == logical.height;
}

std::vector<Rect> Letterbox::bars() const
{
    if (shown.left > 0)
        return {Rect{0, 0, shown.left, window.height}, Rect{shown.right, 0, window.width, window.height}};
    if (shown.top > 0)
        return {Rect{0, 0, window.width, shown.top}, Rect{0, shown.bottom, window.width, window.height}};
    return {};
}

Rect Letterbox::windowArea(const Rect& area) const
{
    const Rect inside{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, logical.width),
        std::min(area.bottom, logical.height)};
    if (inside.width() <= 0 || inside.height() <= 0)
        return Rect{};
    if (isUnscaled())
        return Rect{inside.left + shown.left, inside.top + shown.top, inside.right + shown.left,
            inside.bottom + shown.top};
    Rect window;
    spanOf(inside.left, inside.right, logical.width, shown.left, shown.width(), window.left, window.right);
    spanOf(inside.top, inside.bottom, logical.height, shown.top, shown.height(), window.top, window.bottom);
    return window;
}

}
