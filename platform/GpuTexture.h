#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// How a draw samples its texture: nearest for sharp text and quads, linear
// for images that grow and shrink.
enum class Sampling { Nearest, Linear };

// An image the renderer can draw. Code may read and edit its pixels (after
// an edit it calls pixelsChanged) and the texture uploads them again when it
// is next drawn, also after the renderer lost its textures or when it is
// drawn by a new renderer (a window made again).
//
// Most images are only ever drawn: when the pixels can be read again (from
// their file) the texture lets go of them once the renderer has its copy
// and the next frame is presented or the next picture is loaded (code that
// loads a picture to edit it does so before either), and reads them again
// only when they are needed. Pixels that code asked for (alpha maps, copied
// alphas, highlights) are kept from then on. A picture of one colour takes
// a single texel on the device.
class GpuTexture {
public:
    using Reader = std::function<std::optional<Image>()>;

    // The pixels stay in memory.
    explicit GpuTexture(Image image);
    // The reader gives the same pixels again, or nothing when it cannot.
    GpuTexture(Image image, Reader reread);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    int width() const { return columns; }
    int height() const { return rows; }

    // The pixels, to read or edit; kept in memory from now on. Pixels that
    // cannot be read again come back transparent.
    Image& pixels();
    void pixelsChanged();
    bool holdsPixels() const { return image.has_value(); }

    // Names what the texture shows: a new value for every texture and every
    // change of pixels, never given twice in a run.
    std::uint64_t id() const { return contentId; }
    // The texture that shows what that id names, while it exists and its
    // pixels have not changed since; null otherwise.
    static GpuTexture* withId(std::uint64_t id);

    // Every texture uploads its pixels again before its next draw.
    static void invalidateAll();
    // Drops the pixels of uploaded textures that no code asked for and that
    // can be read again; the renderer calls it after each present, the
    // display before it loads a picture.
    static void releaseUnwantedPixels();

private:
    friend class Renderer;

    // The texture on that renderer, up to date; null when it cannot be made.
    SDL_Texture* prepare(const std::shared_ptr<SDL_Renderer>& renderer);
    // Sets how a texture of that renderer samples, for the draws after it.
    static void setSampling(SDL_Renderer* renderer, SDL_Texture* texture, Sampling sampling);
    bool upload(SDL_Renderer* renderer);
    // The colour of the whole picture when the device holds one texel.
    std::optional<std::uint32_t> oneColour() const;
    // Whether every pixel uploaded has alpha 255: drawn without blending,
    // the picture looks the same and costs less.
    bool isOpaque() const { return opaque; }
    void readPixelsAgain();
    void releasePixelsIfUnwanted();

    std::optional<Image> image;
    Reader reread;
    int columns = 0;
    int rows = 0;
    bool pixelsWanted = false;
    std::uint64_t contentId = 0;
    std::weak_ptr<SDL_Renderer> owner;
    SDL_Texture* onDevice = nullptr;
    // The picture's one colour, when the device holds it as a single texel.
    std::optional<std::uint32_t> singleTexel;
    bool opaque = false;
    bool stale = true;
    unsigned uploadedGeneration = 0;
};

}
