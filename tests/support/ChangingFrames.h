#pragma once

#include "platform/GpuTexture.h"
#include "platform/Renderer.h"

#include <cstdint>
#include <functional>
#include <vector>

// A small scene of pictures that changes step by step in the ways a frame
// can change (a picture moved by part of a pixel, faded, drawn over, drawn
// under instead, turned and grown, grown upright, moved off the edge, gone,
// another background),
// for the checks that a frame mended only where it changed shows what a
// frame drawn whole shows. Made once a renderer exists: it holds textures.
class ChangingFrames {
public:
    struct Step {
        const char* what;
        std::function<void()> change;
    };

    // Where the picture that turns and grows stands and where the picture
    // of one colour lies over the scene, in pixels of a frame of at least
    // 32 by 32: the areas that change then cut the pictures at chosen rows
    // and columns.
    struct Placement {
        const char* what;
        float turningX;
        float turningY;
        float overX;
        float overY;
    };
    static const std::vector<Placement>& placements();

    ChangingFrames(int frameWidth, const Placement& placement);

    // From the first frame on; each change applies to the scene as the steps
    // before it left it.
    const std::vector<Step>& steps() const { return changes; }
    // Clears to the background and draws the scene as it stands; false when
    // a picture was not drawn.
    [[nodiscard]] bool draw(platform::Renderer& renderer);

private:
    int width;
    platform::GpuTexture halves;
    platform::GpuTexture green;
    platform::ImageDrawing moving;
    platform::ImageDrawing turning;
    platform::ImageDrawing over;
    bool greenShown = false;
    bool greenFirst = false;
    std::uint32_t background = 0xFFFFFFFF;
    std::vector<Step> changes;
};
