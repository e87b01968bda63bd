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
    // weight of the second out of 256.
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 0;
    };

    static std::vector<Tap> tapsOf(int pictureLength, int targetLength);

    Rect target;
    std::vector<Tap> columns;
    std::vector<Tap> rows;
};

}
