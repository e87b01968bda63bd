#include "support/ChangingFrames.h"

namespace {

constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t greenColour = 0xFF00FF00;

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

ChangingFrames::ChangingFrames(int frameWidth, int frameHeight)
    : width(frameWidth), height(frameHeight), halves(redAndBlueHalves()), green(platform::Image(6, 6, greenColour))
{
    moving.source = {0, 0, 8, 8};
    moving.x = 2;
    moving.y = 2;
    turning = moving;
    turning.x = static_cast<float>(width * 7 / 16);
    turning.y = static_cast<float>(height * 3 / 8);
    turning.centreX = 4;
    turning.centreY = 4;
    turning.rotation = 0.5f;
    changes = {{"the first frame", [] {}},
        {"nothing changed", [] {}},
        {"moved by part of a pixel", [this] { moving.x = 3.5f; moving.y = 2.25f; }},
        {"faded", [this] { turning.colour = 0x80FFFFFF; }},
        {"one more drawn over another", [this] { greenShown = true; }},
        {"turned and grown", [this] { turning.rotation = 1.2f; turning.scaleX = 1.5f; }},
        {"moved off the edge", [this] { moving.x = static_cast<float>(width - 4); moving.y = -3; }},
        {"one gone", [this] { greenShown = false; }},
        {"another background", [this] { background = 0xFF808080; }}};
}

bool ChangingFrames::draw(platform::Renderer& renderer)
{
    renderer.clear(background);
    if (!renderer.drawImage(halves, moving) || !renderer.drawImage(halves, turning))
        return false;
    if (!greenShown)
        return true;
    platform::ImageDrawing over;
    over.source = {0, 0, 6, 6};
    over.x = static_cast<float>(width / 2);
    over.y = static_cast<float>(height * 7 / 16);
    over.colour = 0xC0FFFFFF;
    return renderer.drawImage(green, over);
}
