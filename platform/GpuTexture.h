#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// How a draw samples its texture: nearest for sharp text and quads, linear
// for images that grow and shrink.
enum class Sampling { Nearest, Linear };

// An image the renderer can draw. It keeps its pixels in memory: code may
// edit them (then call pixelsChanged) and the texture uploads them again
// when it is next drawn, also after the renderer lost its textures or when
// it is drawn by a new renderer (a window made again).
class GpuTexture {
public:
    explicit GpuTexture(Image image);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    int width() const { return image.width(); }
    int height() const { return image.height(); }

    Image& pixels() { return image; }
    const Image& pixels() const { return image; }
    void pixelsChanged() { stale = true; }

    // Every texture uploads its pixels again before its next draw.
    static void invalidateAll();

private:
    friend class Renderer;

    // The texture on that renderer, up to date and set to the sampling; null
    // when it cannot be made.
    SDL_Texture* prepare(const std::shared_ptr<SDL_Renderer>& renderer, Sampling sampling);
    bool upload();

    Image image;
    std::weak_ptr<SDL_Renderer> owner;
    SDL_Texture* onDevice = nullptr;
    bool stale = true;
    unsigned uploadedGeneration = 0;
};

}
