/*
 * A minimal Renderable for tests: it holds only position, scale and colour, always reports itself
 * visible, and lets slides, growth and fades be registered and stepped with no image or font
 * behind it.
 */
#pragma once

#include "engine/Renderable.h"

#include <cstdint>

// The smallest drawable: it only stores what the motions change.
class DrawablePoint : public Renderable {
public:
    DrawablePoint(float x = 0, float y = 0)
        : x(x)
        , y(y)
    {
    }

    float getScaleX() const override { return scaleX; }
    float getScaleY() const override { return scaleY; }
    void setScaleX(float scale) override { scaleX = scale; }
    void setScaleY(float scale) override { scaleY = scale; }
    float getX() const override { return x; }
    float getY() const override { return y; }
    void setPosition(float newX, float newY) override
    {
        x = newX;
        y = newY;
    }
    std::uint32_t getColour() const override { return colour; }
    void setColour(std::uint32_t argb) override { colour = argb; }
    bool isVisible() const override { return true; }

    float x;
    float y;
    // Scales start at 1, so growth steps begin from the natural size.
    float scaleX = 1;
    float scaleY = 1;
    std::uint32_t colour = 0xFFFFFFFF;
};
