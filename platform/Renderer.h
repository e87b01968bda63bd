#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/GpuTexture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace platform {

class Window;

// A corner of drawn geometry: position in logical pixels (pixel edges at
// whole numbers), ARGB colour that multiplies the texture, texture position
// from 0 to 1.
struct Vertex {
    float x = 0;
    float y = 0;
    std::uint32_t colour = 0xFFFFFFFF;
    float u = 0;
    float v = 0;
};

// One image drawn like a sprite: the source rectangle is scaled about its
// top-left corner (a negative scale mirrors it), rotated about the centre
// (given in scaled pixels from that corner; radians, clockwise on screen),
// then moved to (x, y). The colour multiplies every texel.
struct ImageDrawing {
    Rect source;
    float scaleX = 1;
    float scaleY = 1;
    float centreX = 0;
    float centreY = 0;
    float rotation = 0;
    float x = 0;
    float y = 0;
    std::uint32_t colour = 0xFFFFFFFF;
    Sampling sampling = Sampling::Linear;
};

// Whether the renderer can draw. A full-screen window that went to the
// background cannot ("lost"); once it is back the renderer must be reset
// before it draws again.
enum class DeviceState { Ready, Lost, NeedsReset };

// Draws into a window at a logical size: a full-screen window shows that
// size letterboxed on the desktop (mouse positions arrive in logical
// pixels), a window of that size shows it unscaled. Everything drawn is
// alpha-blended.
class Renderer {
public:
    enum class Kind { Accelerated, Software };

    // The window must outlive the renderer.
    [[nodiscard]] static std::unique_ptr<Renderer> create(Window& window, Kind kind, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setLogicalSize(int width, int height);

    DeviceState state();
    void reset();

    void clear(std::uint32_t colour);
    bool drawImage(GpuTexture& texture, const ImageDrawing& drawing);
    // Triangles: three indices each, or three vertices each when there are
    // no indices. Without a texture the vertex colours fill the triangles.
    bool drawGeometry(GpuTexture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
        Sampling sampling);
    void present();

    // What was drawn since the last clear, at output size.
    [[nodiscard]] Image readPixels() const;

    std::string name() const;

private:
    Renderer(Window& window, SDL_Renderer* renderer);

    Window& window;
    std::shared_ptr<SDL_Renderer> renderer;
    int logicalWidth = 0;
    int logicalHeight = 0;
    bool lostSinceReset = false;
};

}
