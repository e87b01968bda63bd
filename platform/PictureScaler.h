#pragma once

#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Scales a picture of 32-bit pixels (8 bits a channel) onto a rectangle of
// a window with linear filtering, any part of it at a time: each window
// pixel samples the picture at its centre, so the pixels of a part come out
// exactly as they do when the whole is scaled, and a picture mended in
// places can be shown by scaling only those places.
class PictureScaler {
public:
    // The picture's size, and where it lands in the window.
    PictureScaler(Size picture, const Rect& target);

    // Writes the window pixels of the area (inside the target) from the
    // picture. Pitches count pixels.
    void scale(const std::uint32_t* picture, std::size_t picturePitch, std::uint32_t* window, std::size_t windowPitch,
        const Rect& area) const;

private:
    // The two picture pixels a window pixel mixes along one axis, and the
    // weight of the second out of 256. The second follows the first unless
    // the picture is one pixel across.
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 0;
    };
    // A column's weights four times over, for each channel: the first
    // pixel's, then the second's.
    struct ChannelWeights {
        std::uint16_t weight[8];
    };

    static std::vector<Tap> tapsOf(int pictureLength, int targetLength);
    // The picture's row mixed along the window's columns left to right,
    // into one of the two rows kept; each picture row is mixed once for all
    // the window rows that take it.
    const std::uint32_t* mixedRow(const std::uint32_t* picture, std::size_t picturePitch, int row, int left,
        int right) const;

    Rect target;
    std::vector<Tap> columns;
    std::vector<ChannelWeights> columnWeights;
    std::vector<Tap> rows;
    // The last two picture rows mixed along the columns, and which they are.
    mutable std::vector<std::uint32_t> mixed[2];
    mutable int mixedIndex[2] = {-1, -1};
    mutable int next = 0;
};

}
