#pragma once

#include "platform/AreaPresent.h"
#include "platform/FrameDraws.h"
#include "platform/FramePacer.h"
#include "platform/Geometry.h"
#include "platform/GpuTexture.h"
#include "platform/Image.h"
#include "platform/SoftwareGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Window;

// Whether an ARGB colour has alpha 0: drawn with it, nothing shows.
inline bool isTransparent(std::uint32_t argb)
{
    return (argb >> 24) == 0;
}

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
// size letterboxed on the desktop between black bars (mouse positions
// arrive in logical pixels), a window of that size shows it unscaled.
// Everything drawn is alpha-blended, so geometry whose every corner has
// alpha 0 changes nothing and is not drawn at all.
//
// A frame is a clear and the draws after it. They are drawn when the frame
// is presented, and only when it differs from the frame on the screen (its
// textures by id, its vertices with their positions, colours and texture
// positions) or something asked for a redraw since (an exposed, resized or
// restored window, a reset device): a still picture costs neither drawing
// nor presenting. Where the window shows the logical size unscaled, only
// the areas where the draws changed are drawn again (every draw that
// reaches into them, clipped to them) over the last frame: a software
// renderer's window surface keeps it, and so does the back buffer of
// OpenGL drawn on the CPU (AreaPresent); both then show only those areas.
// Other renderers keep the last frame in a canvas texture copied to the
// window each frame. A twinkling star then costs its own few pixels
// instead of the whole picture. Each present, drawn or not, waits out the
// rest of the display's refresh interval (FramePacer), except under the
// tests' manual clock.
//
// Tests make many frames and look at few: they may have frames drawn only
// when their pixels are read. A frame is then presented as before (compared,
// counted, its textures uploaded) but drawn by the next readPixels, with the
// textures it names as long as they show what they showed then.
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

    // Begins a frame: the letterbox bars black, the logical area the colour.
    void clear(std::uint32_t colour);
    bool drawImage(GpuTexture& texture, const ImageDrawing& drawing);
    // Triangles: three indices each, or three vertices each when there are
    // no indices. Without a texture the vertex colours fill the triangles.
    // False when an index is out of range or the texture cannot be made.
    bool drawGeometry(GpuTexture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
        Sampling sampling);
    // Gives the texture to the renderer now rather than at its first draw.
    bool upload(GpuTexture& texture);
    void present();
    // Whether the last present drew and showed its frame.
    bool presentedLastFrame() const { return lastFramePresented; }

    // How long the last present drew its frame and then presented it (both
    // 0 when the frame was on the screen already), and how long it then
    // waited out the refresh interval.
    struct FrameTimes {
        std::uint64_t drawingMicroseconds = 0;
        std::uint64_t presentMicroseconds = 0;
        std::uint64_t pacingMicroseconds = 0;
    };
    const FrameTimes& lastFrameTimes() const { return lastTimes; }

    // What was drawn since the last clear, at output size; draws what is
    // pending first.
    [[nodiscard]] Image readPixels();

    std::string name() const;
    // How frames reach the window: a software renderer's through the
    // window's own framebuffer or through a texture of an accelerated
    // renderer; OpenGL on the CPU by areas of its back buffer; the others'
    // their own way.
    std::string presentPath() const;

    // Every renderer draws its next frame, changed or not: the window
    // system lost or rescaled what was on the screen.
    static void redrawAll();

    // Whether presented frames wait to be drawn until their pixels are read.
    static void drawOnlyWhenRead(bool onlyWhenRead);

private:
    Renderer(Window& window, SDL_Renderer* renderer, double refreshRate);

    bool frameOnScreen() const;
    // Brings the window's picture to the pending frame; true when it was
    // mended in the kept last frame, where only the areas not yet shown
    // need showing.
    bool drawPending();
    // Shows the window's picture: the areas not yet shown, or all of it.
    void show(bool onlyAreasNotShown);
    // Brings it to the presented frame that waited to be drawn.
    void drawShown();
    void drawInFull();
    void drawClear(std::uint32_t colour);
    bool addDraw(GpuTexture* texture, const Vertex* vertices, std::size_t vertexCount, const int* indices,
        std::size_t indexCount, Sampling sampling);
    bool drawOnDevice(const FrameDraws::Draw& draw);

    bool showsLogicalSizeUnscaled() const;
    // The canvas at the logical size, made when first needed; null when the
    // renderer cannot draw into textures.
    SDL_Texture* canvasTexture();
    void drawChangedAreas();
    // The areas of the logical screen whose pixels differ between the
    // frame in the canvas and the pending one.
    std::vector<Rect> changedAreas() const;
    void drawArea(const Rect& area);

    Window& window;
    std::shared_ptr<SDL_Renderer> renderer;
    int logicalWidth = 0;
    int logicalHeight = 0;
    bool lostSinceReset = false;

    FrameDraws pending;
    std::optional<FrameDraws> shown;
    bool shownDrawn = true;
    // The window's own surface keeps the last frame (a software renderer).
    bool drawsIntoKeptPixels;
    // The back buffer keeps it, and shows areas of it (OpenGL on the CPU).
    std::unique_ptr<AreaPresent> areaPresent;
    // How a software renderer draws, so that an area's clip only cuts it.
    std::unique_ptr<SoftwareGeometry> softwareGeometry;
    // Areas of the kept frame drawn since the window last showed them.
    std::vector<Rect> areasNotShown;
    std::shared_ptr<SDL_Texture> canvas;
    // The frame the kept pixels show (the window's or the canvas's), when
    // they show a whole frame.
    std::optional<FrameDraws> inCanvas;
    unsigned canvasRedrawGeneration = 0;
    unsigned shownRedrawGeneration = 0;
    bool lastFramePresented = false;
    FrameTimes lastTimes;
    FramePacer pacer;
};

}
