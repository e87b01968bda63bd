#pragma once

#include "platform/AreaPresent.h"
#include "platform/FrameDraws.h"
#include "platform/FramePacer.h"
#include "platform/Geometry.h"
#include "platform/GpuTexture.h"
#include "platform/Image.h"
#include "platform/Letterbox.h"
#include "platform/PictureScaler.h"
#include "platform/SoftwareGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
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
// Geometry whose every corner has alpha 0 changes nothing and is not drawn
// at all; opaque pictures drawn with alpha 255 replace what lies under them
// without blending.
//
// A frame is a clear and the draws after it. They are drawn when the frame
// is presented, and only when it differs from the frame on the screen (its
// textures by id, its vertices with their positions, colours and texture
// positions) or something asked for a redraw since (an exposed, resized or
// restored window, a reset device): a still picture costs neither drawing
// nor presenting.
//
// The last whole frame is kept at the logical size: in the window's own
// surface for a software renderer whose window has the logical size, else
// in a canvas (a surface for a software renderer, a texture for the
// others). Only the areas where the draws changed are drawn again (every
// draw that reaches into them, clipped to them) over the kept frame, and
// only those areas, scaled where the window is, are brought to the screen:
// into the window's surface for a software renderer; for OpenGL on the CPU
// into the back buffer, each area drawn there whole from the canvas, and
// shown by area (AreaPresent). Nothing relies on a back buffer keeping its
// pixels from one present to the next. Other renderers copy the whole
// canvas to the window each frame. A twinkling star then costs its own few
// pixels instead of the whole picture. Each present, drawn or not, waits
// out the rest of the display's refresh interval (FramePacer), except under
// the tests' manual clock.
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
    // renderer, scaled from a canvas where the window is scaled; OpenGL on
    // the CPU by areas of its back buffer drawn from a canvas; the others
    // by a canvas copied whole; and when no canvas can be made, drawn whole
    // each frame.
    std::string presentPath() const;

    // Every renderer draws its next frame, changed or not: the window
    // system lost or rescaled what was on the screen.
    static void redrawAll();

    // Whether presented frames wait to be drawn until their pixels are read.
    static void drawOnlyWhenRead(bool onlyWhenRead);

private:
    // Where the kept frame lives and how it reaches the screen.
    enum class Path {
        // The window's own surface, of the logical size, drawn into.
        WindowSurface,
        // A surface of the logical size, scaled into the window's surface.
        ScaledSurface,
        // A texture of the logical size, drawn to the window (by areas
        // where OpenGL draws on the CPU).
        CanvasTexture,
        // Nowhere: every frame drawn whole into the window, scaled by SDL.
        Direct,
    };

    Renderer(Window& window, SDL_Renderer* renderer, double refreshRate);

    bool frameOnScreen() const;
    Size outputSize() const;
    Path pathFor(Size output) const;
    // Keeps the frame where the window's size now wants it.
    void settlePath();
    const std::shared_ptr<SDL_Renderer>& drawingRenderer() const;
    SoftwareGeometry* drawingGeometry() const;
    // Brings the kept frame to the pending frame.
    void drawPending();
    // Brings the areas of the kept frame not yet shown to the screen; true
    // when it swapped the whole window.
    bool show();
    void showWindowSurface(const Letterbox& letterbox, bool whole);
    void showScaledSurface(const Letterbox& letterbox, bool whole);
    bool showCanvasTexture(const Letterbox& letterbox, bool whole);
    // Draws the canvas into the window's back buffer where the window
    // areas are (all of it, bars too, when whole); window pixels.
    void drawCanvasToWindow(const Letterbox& letterbox, const std::vector<Rect>& windowAreas, bool whole);
    // Brings it to the presented frame that waited to be drawn.
    void drawShown();
    void drawInFull();
    void drawClear(std::uint32_t colour);
    bool addDraw(GpuTexture* texture, const Vertex* vertices, std::size_t vertexCount, const int* indices,
        std::size_t indexCount, Sampling sampling);
    bool drawOnDevice(const FrameDraws::Draw& draw);

    // Makes what the path keeps its frame in; false when it cannot be made.
    bool prepareKeeping(Path wanted);
    bool prepareScaledSurface();
    bool prepareCanvasTexture();
    void forgetKeptFrame();
    void drawChangedAreas();
    // The areas of the logical screen whose pixels differ between the
    // frame kept and the pending one.
    std::vector<Rect> changedAreas() const;
    void drawArea(const Rect& area);
    Image readWindow(Size output);
    Image readScaledSurface(const Letterbox& letterbox);

    Window& window;
    std::shared_ptr<SDL_Renderer> renderer;
    int logicalWidth = 0;
    int logicalHeight = 0;
    bool lostSinceReset = false;

    FrameDraws pending;
    std::optional<FrameDraws> shown;
    bool shownDrawn = true;
    // The window's renderer draws into the window's own surface.
    bool software;
    // Shows areas of the back buffer (OpenGL on the CPU).
    std::unique_ptr<AreaPresent> areaPresent;
    Path path = Path::Direct;
    // How a software renderer draws, so that an area's clip only cuts it.
    std::unique_ptr<SoftwareGeometry> windowGeometry;
    // The canvas of a software renderer whose window is scaled, and the
    // renderer that draws into it.
    std::shared_ptr<SDL_Surface> canvasSurface;
    std::shared_ptr<SDL_Renderer> canvasRenderer;
    std::unique_ptr<SoftwareGeometry> canvasGeometry;
    std::optional<PictureScaler> scaler;
    // The canvas texture of the other renderers.
    std::shared_ptr<SDL_Texture> canvas;
    // Areas of the kept frame drawn since the window last showed them.
    std::vector<Rect> areasNotShown;
    // The window's size when it last showed the kept frame.
    Size shownOutput;
    // The frame the kept pixels show, when they show a whole frame.
    std::optional<FrameDraws> inCanvas;
    unsigned canvasRedrawGeneration = 0;
    unsigned shownRedrawGeneration = 0;
    bool lastFramePresented = false;
    FrameTimes lastTimes;
    FramePacer pacer;
};

}
