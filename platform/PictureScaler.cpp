#include "platform/PictureScaler.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr std::uint32_t fullWeight = 256;
constexpr std::uint32_t alternateChannels = 0x00FF00FF;

// The two colours mixed, the second by weight out of 256: two channels at a
// time, each in its own 16 bits.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    const std::uint32_t keep = fullWeight - weight;
    const std::uint32_t redBlue = (((a & alternateChannels) * keep + (b & alternateChannels) * weight) >> 8)
        & alternateChannels;
    const std::uint32_t alphaGreen
        = ((((a >> 8) & alternateChannels) * keep + ((b >> 8) & alternateChannels) * weight) >> 8) & alternateChannels;
    return redBlue | (alphaGreen << 8);
}

}

PictureScaler::PictureScaler(Size picture, const Rect& target)
    : target(target)
    , columns(tapsOf(picture.width, target.width()))
    , rows(tapsOf(picture.height, target.height()))
{
}

std::vector<PictureScaler::Tap> PictureScaler::tapsOf(int pictureLength, int targetLength)
{
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(targetLength, 0)));
    if (pictureLength <= 0)
        return taps;
    const double step = static_cast<double>(pictureLength) / targetLength;
    for (int at = 0; at < targetLength; ++at) {
        const double sample = std::clamp((at + 0.5) * step - 0.5, 0.0, static_cast<double>(pictureLength - 1));
        Tap& tap = taps[static_cast<std::size_t>(at)];
        tap.first = static_cast<int>(std::floor(sample));
        tap.weight = static_cast<std::uint32_t>(std::lround((sample - tap.first) * fullWeight));
        if (tap.weight == fullWeight) {
            ++tap.first;
            tap.weight = 0;
        }
        tap.second = std::min(tap.first + 1, pictureLength - 1);
    }
    return taps;
}

void PictureScaler::scale(const std::uint32_t* picture, std::size_t picturePitch, std::uint32_t* window,
    std::size_t windowPitch, const Rect& area) const
{
    const int left = std::max(area.left, target.left);
    const int right = std::min(area.right, target.right);
    const int top = std::max(area.top, target.top);
    const int bottom = std::min(area.bottom, target.bottom);
    for (int y = top; y < bottom; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y - target.top)];
        const std::uint32_t* upper = picture + static_cast<std::size_t>(row.first) * picturePitch;
        const std::uint32_t* lower = picture + static_cast<std::size_t>(row.second) * picturePitch;
        std::uint32_t* out = window + static_cast<std::size_t>(y) * windowPitch;
        for (int x = left; x < right; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x - target.left)];
            const std::uint32_t above = mix(upper[column.first], upper[column.second], column.weight);
            const std::uint32_t below = mix(lower[column.first], lower[column.second], column.weight);
            out[x] = mix(above, below, row.weight);
        }
    }
}

}
