/*
 * Builds a scene with one 8 by 8 red-and-blue picture drawn twice (once plain, once turned about
 * its centre) and an optional green square, plus a list of steps whose lambdas change the drawing
 * state in place. Tests apply the steps in order and call draw() after each one. The placement
 * table sets where the turned picture and the green square stand, so the changed areas cut them at
 * chosen rows and columns.
 */
#include "support/ChangingFrames.h"

namespace {

constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t greenColour = 0xFF00FF00;

// The left four columns are red and the right four blue, so a move by part of a pixel or a turn
// shows at the seam between them.
platform::Image redAndBlueHalves()
{
    platform::Image image(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, x < 4 ? red : blue);
    }
    return image;
}

}

const std::vector<ChangingFrames::Placement>& ChangingFrames::placements()
{
    // Turning and growing at 12,12 the picture changes the area from 9,9 to
    // 24,26 (right and bottom edges outside), at 20,20 from 17,17 on.
    static const std::vector<Placement> table{
        {"the area's top edge cuts the one colour's bottom row", 20, 20, 16, 12},
        {"the area's top edge cuts its bottom row in mid-frame", 12, 12, 13, 4},
        {"the area's bottom edge cuts its top row", 12, 12, 13, 25},
        {"the area's left edge cuts its right column", 12, 12, 4, 14},
        {"the area's right edge cuts its left column", 12, 12, 23, 14},
        {"the one colour lies inside the grown picture", 12, 12, 15, 13},
    };
    return table;
}

ChangingFrames::ChangingFrames(int frameWidth, const Placement& placement)
    : width(frameWidth), halves(redAndBlueHalves()), green(platform::Image(6, 6, greenColour))
{
    moving.source = {0, 0, 8, 8};
    moving.x = 2;
    moving.y = 2;
    // The turned drawing copies the plain one's whole 8 by 8 source, then gets its own position,
    // its rotation and the centre 4,4, the middle of the picture.
    turning = moving;
    turning.x = placement.turningX;
    turning.y = placement.turningY;
    turning.centreX = 4;
    turning.centreY = 4;
    turning.rotation = 0.5f;
    over.source = {0, 0, 6, 6};
    over.x = placement.overX;
    over.y = placement.overY;
    over.colour = 0xC0FFFFFF;
    changes = {{"the first frame", [] {}},
        {"nothing changed", [] {}},
        {"moved by part of a pixel", [this] { moving.x = 3.5f; moving.y = 2.25f; }},
        {"faded", [this] { turning.colour = 0x80FFFFFF; }},
        {"one more drawn over another", [this] { greenShown = true; }},
        // The frame begins with the texture the last one ended with.
        {"drawn under the others instead", [this] { greenFirst = true; }},
        {"turned and grown", [this] { turning.rotation = 1.2f; turning.scaleX = 1.5f; }},
        {"grown upright", [this] { turning.rotation = 0; }},
        {"moved off the edge", [this] { moving.x = static_cast<float>(width - 4); moving.y = -3; }},
        {"one gone", [this] { greenShown = false; }},
        {"another background", [this] { background = 0xFF808080; }}};
}

bool ChangingFrames::draw(platform::Renderer& renderer)
{
    renderer.clear(background);
    // A hidden green square counts as drawn, so hiding it never makes draw() fail.
    const auto drawGreen = [&] { return !greenShown || renderer.drawImage(green, over); };
    if (greenFirst && !drawGreen())
        return false;
    if (!renderer.drawImage(halves, moving) || !renderer.drawImage(halves, turning))
        return false;
    // When greenFirst is set, the square was already drawn under the pictures; otherwise it is
    // drawn here, last, over them.
    return greenFirst || drawGreen();
}
