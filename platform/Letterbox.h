#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace platform {

// Where a picture of the logical size lands in a window of the output
// size: as large as fits with its shape kept, centred between black bars,
// placed as SDL places a logical size (so mouse positions it scales back
// hit what is shown there). The picture is scaled with linear filtering,
// each window pixel sampling the picture at its centre.
class Letterbox {
public:
    Letterbox(Size output, Size logical);

    Size output() const { return window; }
    bool isUnscaled() const;
    // The window pixels that show the picture.
    const Rect& picture() const { return shown; }
    // The window pixels outside it: none, or two bars.
    std::vector<Rect> bars() const;
    // The window pixels whose colour depends on the pixels of that area of
    // the picture: with linear filtering, also those that sample its edge
    // pixels from outside. Empty when the area is.
    Rect windowArea(const Rect& logicalArea) const;

private:
    Size window;
    Size logical;
    Rect shown;
};

}
