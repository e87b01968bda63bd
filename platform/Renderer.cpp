/*
 * Collects each frame's clear and draws in pending, then on present draws them along a path that
 * settlePath picks from the renderer kind and the output and logical sizes. Direct redraws
 * everything each frame. WindowSurface and ScaledSurface draw into a software surface and update
 * only the changed window areas, and ScaledSurface scales those areas with PictureScaler.
 * CanvasTexture draws into a target texture and copies it to the window. Changed areas come from
 * comparing pending with inCanvas, the frame the canvas holds. After a present, pending and shown
 * trade places, and a frame equal to shown is not presented again.
 */
#include "platform/Renderer.h"

#include "platform/Clock.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {
namespace {

// The colour is packed alpha, red, green, blue from the top byte down; for example 0x80FF0000
// gives r 255, g 0, b 0, a 128.
SDL_Color toColour(std::uint32_t argb)
{
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
        static_cast<Uint8>(argb >> 24)};
}

void setDrawColour(SDL_Renderer* renderer, std::uint32_t argb)
{
    const SDL_Color c = toColour(argb);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

// The area takes the colour as it is, alpha and all, over what was there.
void fillUnblended(SDL_Renderer* renderer, const SDL_Rect& area, std::uint32_t argb)
{
    setDrawColour(renderer, argb);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &area);
    // Blending is put back because it is the draw mode that create and prepareScaledSurface set as
    // the default for every other fill.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_Vertex toSdl(const Vertex& vertex)
{
    return SDL_Vertex{SDL_FPoint{vertex.x, vertex.y}, toColour(vertex.colour), SDL_FPoint{vertex.u, vertex.v}};
}

// The source rectangle kept inside the texture, so texture positions stay
// within 0 to 1.
Rect clampToTexture(Rect source, const GpuTexture& texture)
{
    const int left = std::clamp(source.left, 0, texture.width());
    const int top = std::clamp(source.top, 0, texture.height());
    // Right and bottom are clamped from the clamped left and top, so the width and height are
    // never negative; for example {-5, 0, 300, 10} on a texture 256 wide becomes {0, 0, 256, 10}.
    return Rect{left, top, std::clamp(source.right, left, texture.width()),
        std::clamp(source.bottom, top, texture.height())};
}

// Moves on whenever the window system needs every renderer to draw again.
unsigned redrawGeneration = 0;

// Set by drawOnlyWhenRead. While it is true, present records a frame as shown without drawing it,
// and drawShown or readPixels draws it later. It is at file scope, so it holds for every Renderer.
bool drawingWaitsForRead = false;

// Opaque black, filling the parts of the output outside the logical area.
constexpr std::uint32_t letterboxColour = 0xFF000000;

// The frame in the canvas is mended area by area; past this many separate
// areas one area around them all is drawn instead.
constexpr std::size_t mostAreas = 8;

// SDL's vertices for a draw, reused from draw to draw.
std::vector<SDL_Vertex>& deviceVertices()
{
    // Static, so its capacity survives from draw to draw and is shared by every Renderer.
    static std::vector<SDL_Vertex> converted;
    return converted;
}

bool isEmpty(const Rect& rect)
{
    return rect.width() <= 0 || rect.height() <= 0;
}

bool overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect unite(const Rect& a, const Rect& b)
{
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom)};
}

Rect intersect(const Rect& a, const Rect& b)
{
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom)};
}

// Adds the area, joining it with every area it overlaps.
void addArea(std::vector<Rect>& areas, Rect area)
{
    // Each area the new one overlaps is removed and folded into it; for example, adding
    // {5,5,20,20} to {0,0,10,10} leaves the single area {0,0,20,20}. Because overlap uses strict
    // comparisons, areas that only touch along an edge stay separate.
    for (auto other = areas.begin(); other != areas.end();) {
        if (overlap(*other, area)) {
            area = unite(area, *other);
            other = areas.erase(other);
        } else {
            ++other;
        }
    }
    areas.push_back(area);
}

SDL_Rect toSdlRect(const Rect& rect)
{
    return SDL_Rect{rect.left, rect.top, rect.width(), rect.height()};
}

bool contains(const Rect& outer, const Rect& inner)
{
    // An empty outer rectangle contains nothing, so a draw with empty covers can never hide what
    // lies under it in drawArea.
    return !isEmpty(outer) && outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

bool operator==(const Size& a, const Size& b)
{
    return a.width == b.width && a.height == b.height;
}

bool operator!=(const Size& a, const Size& b)
{
    return !(a == b);
}

SDL_BlendMode blendModeFor(const FrameDraws::Draw& draw)
{
    // A draw that is opaque in every vertex and texel gives the same pixels unblended, so blending
    // is skipped for it.
    return draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

bool everyCornerOpaque(const Vertex* vertices, std::size_t count)
{
    return std::all_of(vertices, vertices + count, [](const Vertex& v) { return (v.colour >> 24) == 0xFF; });
}

std::vector<SDL_Rect> toSdlRects(const std::vector<Rect>& rects)
{
    std::vector<SDL_Rect> converted(rects.size());
    std::transform(rects.begin(), rects.end(), converted.begin(), toSdlRect);
    return converted;
}

// A software renderer draws into the window's surface, which keeps its
// pixels from one present to the next.
bool isSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    // If the query fails, the renderer is treated as accelerated.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The refresh rate of the display the window is on; 0 when unknown.
double refreshRateOf(SDL_Window* window)
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    // SDL itself may report a refresh rate of 0 when the display does not say.
    return mode.refresh_rate;
}

}

// Accelerated renderers ask for vsync and software ones do not. On failure, error takes SDL's
// message and nothing is returned.
std::unique_ptr<Renderer> Renderer::create(Window& window, Kind kind, std::string& error)
{
    const Uint32 flags = kind == Kind::Accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC
                                                   : SDL_RENDERER_SOFTWARE;
    SDL_Renderer* renderer = SDL_CreateRenderer(window.window, -1, flags);
    if (!renderer) {
        error = VideoSystem::lastError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(window, renderer, refreshRateOf(window.window)));
}

// AreaPresent is looked up only for an accelerated renderer, and windowGeometry is made only for a
// software one, so drawingGeometry is null on accelerated renderers.
Renderer::Renderer(Window& window, SDL_Renderer* renderer, double refreshRate)
    : window(window)
    , renderer(renderer, SDL_DestroyRenderer)
    , software(isSoftware(renderer))
    , areaPresent(software ? nullptr : AreaPresent::find(window.window, renderer))
    , windowGeometry(software ? std::make_unique<SoftwareGeometry>(renderer) : nullptr)
    , pacer(refreshRate)
{
}

Renderer::~Renderer() = default;

void Renderer::setLogicalSize(int width, int height)
{
    // What was presented is drawn at the size it was made for.
    drawShown();
    // This must come after drawShown, which draws at the old size.
    logicalWidth = width;
    logicalHeight = height;
    SDL_RenderSetLogicalSize(renderer.get(), width, height);
    // The kept frame and the shown frame belong to the old size. Dropping them forces a full draw,
    // and setting Direct makes the next settlePath choose and prepare a path afresh.
    shown.reset();
    forgetKeptFrame();
    path = Path::Direct;
}

DeviceState Renderer::state()
{
    if (!window.isReady()) {
        // Remembered, so that once the window is ready again state reports NeedsReset until reset
        // is called.
        lostSinceReset = true;
        return DeviceState::Lost;
    }
    return lostSinceReset ? DeviceState::NeedsReset : DeviceState::Ready;
}

void Renderer::reset()
{
    lostSinceReset = false;
    // Cleared before setLogicalSize so that its drawShown finds nothing to draw.
    shown.reset();
    setLogicalSize(logicalWidth, logicalHeight);
}

void Renderer::clear(std::uint32_t colour)
{
    // Textures are uploaded to the renderer that will draw the frame.
    settlePath();
    // Starts a fresh frame in pending with this clear colour.
    pending.begin(colour);
}

void Renderer::drawClear(std::uint32_t colour)
{
    // The whole output is first cleared to letterbox black.
    setDrawColour(renderer.get(), letterboxColour);
    SDL_RenderClear(renderer.get());
    // Without a logical size there is no letterbox, and the colour fills the whole output.
    if (logicalWidth <= 0 || logicalHeight <= 0) {
        setDrawColour(renderer.get(), colour);
        SDL_RenderClear(renderer.get());
        return;
    }
    // The clear covers the whole output; the game's own area is filled over it.
    fillUnblended(renderer.get(), SDL_Rect{0, 0, logicalWidth, logicalHeight}, colour);
}

bool Renderer::drawImage(GpuTexture& texture, const ImageDrawing& drawing)
{
    // Each corner is scaled, rotated by drawing.rotation (in radians, for std::cos) about the
    // centre, then moved by x and y. At rotation 0 and scale 1 the corner (0,0) lands at (x, y).
    // Texture positions divide the clamped source by the texture size; for example, a left of 64
    // on a texture 256 wide gives u0 = 0.25.
    const Rect source = clampToTexture(drawing.source, texture);
    const float cosine = std::cos(drawing.rotation);
    const float sine = std::sin(drawing.rotation);
    const auto place = [&](float localX, float localY, float u, float v) {
        const float dx = localX * drawing.scaleX - drawing.centreX;
        const float dy = localY * drawing.scaleY - drawing.centreY;
        return Vertex{dx * cosine - dy * sine + drawing.centreX + drawing.x,
            dx * sine + dy * cosine + drawing.centreY + drawing.y, drawing.colour, u, v};
    };
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    const float u0 = source.left / w;
    const float v0 = source.top / h;
    const float u1 = source.right / w;
    const float v1 = source.bottom / h;
    const float right = static_cast<float>(source.width());
    const float bottom = static_cast<float>(source.height());
    const Vertex corners[]{place(0, 0, u0, v0), place(right, 0, u1, v0), place(right, bottom, u1, v1),
        place(0, bottom, u0, v1)};
    // The quad's corners 0-1-2-3 run clockwise and are split into triangles 0-1-2 and 0-2-3.
    static constexpr int twoTriangles[]{0, 1, 2, 0, 2, 3};
    return addDraw(&texture, corners, std::size(corners), twoTriangles, std::size(twoTriangles), drawing.sampling);
}

bool Renderer::drawGeometry(GpuTexture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
    Sampling sampling)
{
    return addDraw(texture, vertices.data(), vertices.size(), indices.data(), indices.size(), sampling);
}

bool Renderer::addDraw(GpuTexture* texture, const Vertex* vertices, std::size_t vertexCount, const int* indices,
    std::size_t indexCount, Sampling sampling)
{
    const auto vertexEnd = vertices + vertexCount;
    const auto outOfRange = [vertexCount](int index) {
        return index < 0 || static_cast<std::size_t>(index) >= vertexCount;
    };
    // A bad index rejects the whole draw before anything is added; for example, index 4 with four
    // vertices is out of range.
    if (std::any_of(indices, indices + indexCount, outOfRange))
        return false;
    // Blended at alpha 0 everywhere, the geometry leaves the picture as it is.
    if (std::all_of(vertices, vertexEnd, [](const Vertex& v) { return isTransparent(v.colour); }))
        return true;
    // The upload goes to drawingRenderer, so the path must already be settled, which clear does.
    if (texture && !upload(*texture))
        return false;
    // A draw counts as opaque only when its texture (if any) is opaque and every vertex has alpha
    // 0xFF. Only such draws give SDL_BLENDMODE_NONE in blendModeFor.
    const bool opaque = (!texture || texture->isOpaque()) && everyCornerOpaque(vertices, vertexCount);
    pending.add(texture, sampling, opaque, vertices, vertexCount, indices, indexCount);
    return true;
}

bool Renderer::upload(GpuTexture& texture)
{
    // On the ScaledSurface path this is the canvas renderer, not the window's.
    return texture.prepare(drawingRenderer()) != nullptr;
}

bool Renderer::drawOnDevice(const FrameDraws::Draw& draw)
{
    const std::shared_ptr<SDL_Renderer>& target = drawingRenderer();
    // The blend mode is set for untextured draws too, since they use the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(target.get(), blendModeFor(draw));
    SDL_Texture* onDevice = nullptr;
    if (draw.texture) {
        // A frame drawn only when its pixels are read may name a texture
        // gone or changed since.
        if (GpuTexture::withId(draw.textureId) != draw.texture)
            return false;
        onDevice = draw.texture->prepare(target);
        if (!onDevice)
            return false;
        GpuTexture::setSampling(target.get(), onDevice, draw.sampling);
        // Textures are shared: whatever another draw left must not tint this one.
        SDL_SetTextureColorMod(onDevice, 255, 255, 255);
        SDL_SetTextureAlphaMod(onDevice, 255);
        SDL_SetTextureBlendMode(onDevice, blendModeFor(draw));
    }
    // Vertices are converted into the shared buffer each time; a failed draw returns false, and
    // the callers go on with the next one.
    std::vector<SDL_Vertex>& converted = deviceVertices();
    converted.resize(draw.vertexCount);
    const Vertex* vertices = pending.verticesOf(draw);
    std::transform(vertices, vertices + draw.vertexCount, converted.begin(), toSdl);
    // With no indices SDL takes the vertices in order, three to a triangle.
    const int* indices = draw.indexCount == 0 ? nullptr : pending.indicesOf(draw);
    // Software renderers draw through SoftwareGeometry; accelerated ones have none and use
    // SDL_RenderGeometry.
    if (SoftwareGeometry* geometry = drawingGeometry()) {
        const std::optional<std::uint32_t> oneColour = draw.texture ? draw.texture->oneColour() : std::nullopt;
        return geometry->draw(onDevice, oneColour, converted, indices, draw.indexCount);
    }
    return SDL_RenderGeometry(target.get(), onDevice, converted.data(), static_cast<int>(converted.size()),
               indices, static_cast<int>(draw.indexCount))
        == 0;
}

Size Renderer::outputSize() const
{
    Size output;
    // On failure this returns Size{}, and pathFor then checks that size for zero or negative
    // sides.
    if (SDL_GetRendererOutputSize(renderer.get(), &output.width, &output.height) != 0)
        return Size{};
    return output;
}

Renderer::Path Renderer::pathFor(Size output) const
{
    // Without a logical size or a known output size, nothing is kept between frames.
    if (logicalWidth <= 0 || logicalHeight <= 0 || output.width <= 0 || output.height <= 0)
        return Path::Direct;
    if (software) {
        // For example, a logical size of 640x480 gives WindowSurface at a 640x480 output, but
        // ScaledSurface at 1280x960 when the window surface is 32-bit.
        if (output == Size{logicalWidth, logicalHeight})
            return Path::WindowSurface;
        // The canvas is scaled four bytes a pixel into a surface of its format.
        const SDL_Surface* surface = SDL_GetWindowSurface(window.window);
        return surface && surface->format->BytesPerPixel == 4 ? Path::ScaledSurface : Path::Direct;
    }
    // Accelerated renderers keep the frame in a target texture when SDL supports render targets.
    return SDL_RenderTargetSupported(renderer.get()) ? Path::CanvasTexture : Path::Direct;
}

void Renderer::settlePath()
{
    // Run on every clear and drawPending, so a resize or a surface change switches the path
    // between frames.
    const Path wanted = pathFor(outputSize());
    if (wanted == path)
        return;
    // The old path's canvas is dropped, so the next drawChangedAreas draws the whole screen.
    forgetKeptFrame();
    // If preparing the new path fails, the renderer falls back to Direct.
    path = prepareKeeping(wanted) ? wanted : Path::Direct;
}

const std::shared_ptr<SDL_Renderer>& Renderer::drawingRenderer() const
{
    // On CanvasTexture the window renderer is used, and drawPending points its target at the
    // canvas.
    return path == Path::ScaledSurface ? canvasRenderer : renderer;
}

SoftwareGeometry* Renderer::drawingGeometry() const
{
    return path == Path::ScaledSurface ? canvasGeometry.get() : windowGeometry.get();
}

bool Renderer::prepareKeeping(Path wanted)
{
    if (wanted == Path::ScaledSurface)
        return prepareScaledSurface();
    if (wanted == Path::CanvasTexture)
        return prepareCanvasTexture();
    return true;
}

// The canvas surface takes the window surface's pixel format, so PictureScaler copies pixels
// between them without conversion.
bool Renderer::prepareScaledSurface()
{
    const SDL_Surface* windowSurface = SDL_GetWindowSurface(window.window);
    if (!windowSurface)
        return false;
    SDL_Surface* surface
        = SDL_CreateRGBSurfaceWithFormat(0, logicalWidth, logicalHeight, 32, windowSurface->format->format);
    if (!surface)
        return false;
    canvasSurface.reset(surface, SDL_FreeSurface);
    SDL_Renderer* made = SDL_CreateSoftwareRenderer(surface);
    if (!made) {
        // The surface is let go so that no half-made canvas remains.
        canvasSurface.reset();
        return false;
    }
    SDL_SetRenderDrawBlendMode(made, SDL_BLENDMODE_BLEND);
    canvasRenderer.reset(made, SDL_DestroyRenderer);
    canvasGeometry = std::make_unique<SoftwareGeometry>(made);
    return true;
}

bool Renderer::prepareCanvasTexture()
{
    SDL_Texture* made = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
        logicalWidth, logicalHeight);
    if (!made)
        return false;
    // With no blending, copying the canvas replaces the window pixels whatever the canvas alpha
    // holds.
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    // A scaled picture is smoothed rather than given uneven rows and columns.
    GpuTexture::setSampling(renderer.get(), made, Sampling::Linear);
    canvas.reset(made, SDL_DestroyTexture);
    return true;
}

// Drops everything tied to the kept frame. With inCanvas empty, changedAreas returns the whole
// screen, and with shownOutput reset, the next show counts as whole. canvasGeometry goes before
// canvasRenderer, the renderer it was made from.
void Renderer::forgetKeptFrame()
{
    canvas.reset();
    canvasGeometry.reset();
    canvasRenderer.reset();
    canvasSurface.reset();
    scaler.reset();
    inCanvas.reset();
    areasNotShown.clear();
    shownOutput = Size{};
}

void Renderer::drawPending()
{
    settlePath();
    // Direct keeps nothing, so every draw is repeated.
    if (path == Path::Direct) {
        drawInFull();
        return;
    }
    // The canvas becomes the target only while drawing, so show and the reads draw to the window.
    if (path == Path::CanvasTexture)
        SDL_SetRenderTarget(renderer.get(), canvas.get());
    drawChangedAreas();
    if (path == Path::CanvasTexture)
        SDL_SetRenderTarget(renderer.get(), nullptr);
}

bool Renderer::show()
{
    // show takes its letterbox from the current output size, so a resized window is letterboxed
    // anew.
    const Size output = outputSize();
    const Letterbox letterbox(output, Size{logicalWidth, logicalHeight});
    const Rect screen{0, 0, logicalWidth, logicalHeight};
    // The update is whole when the output changed since the last show (as it always has after
    // forgetKeptFrame) or when some pending area covers the whole logical screen.
    const bool whole = output != shownOutput
        || std::any_of(areasNotShown.begin(), areasNotShown.end(), [&](const Rect& a) { return contains(a, screen); });
    bool swapped = false;
    switch (path) {
    case Path::WindowSurface:
        showWindowSurface(letterbox, whole);
        break;
    case Path::ScaledSurface:
        showScaledSurface(letterbox, whole);
        break;
    case Path::CanvasTexture:
        swapped = showCanvasTexture(letterbox, whole);
        break;
    case Path::Direct:
        SDL_RenderPresent(renderer.get());
        swapped = true;
        break;
    }
    // Areas pile up across drawPending calls without a show (readPixels draws too) and are cleared
    // only here.
    areasNotShown.clear();
    shownOutput = output;
    // True only when SDL_RenderPresent ran; the pacer takes it as a real swap.
    return swapped;
}

void Renderer::showWindowSurface(const Letterbox& letterbox, bool whole)
{
    // A whole update pushes the entire window surface; otherwise only the letterbox-mapped areas
    // are pushed.
    if (whole) {
        SDL_UpdateWindowSurface(window.window);
        return;
    }
    std::vector<Rect> windowAreas;
    for (const Rect& area : areasNotShown)
        windowAreas.push_back(letterbox.windowArea(area));
    const std::vector<SDL_Rect> rects = toSdlRects(windowAreas);
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window.window, rects.data(), static_cast<int>(rects.size()));
}

void Renderer::showScaledSurface(const Letterbox& letterbox, bool whole)
{
    SDL_Surface* target = SDL_GetWindowSurface(window.window);
    const Rect picture = letterbox.picture();
    // A window surface made anew (another size or format) takes a canvas
    // made anew, and the whole frame, next time.
    if (!target || target->format->format != canvasSurface->format->format || target->w < picture.right
        || target->h < picture.bottom) {
        forgetKeptFrame();
        path = Path::Direct;
        return;
    }
    // The scaler is rebuilt on whole updates, since the picture rectangle may have moved with the
    // output.
    if (whole || !scaler)
        scaler.emplace(Size{logicalWidth, logicalHeight}, picture);
    std::vector<Rect> windowAreas;
    if (whole) {
        // Bars are filled only on whole updates; otherwise they stay in the surface from before.
        for (const Rect& bar : letterbox.bars()) {
            const SDL_Rect rect = toSdlRect(bar);
            SDL_FillRect(target, &rect, SDL_MapRGB(target->format, 0, 0, 0));
        }
        windowAreas.push_back(picture);
    } else {
        for (const Rect& area : areasNotShown)
            windowAreas.push_back(letterbox.windowArea(area));
    }
    if (SDL_MUSTLOCK(target))
        SDL_LockSurface(target);
    // Each area is scaled by itself; the scaler samples per window pixel, so the scaled parts
    // match a scaling of the whole.
    for (const Rect& area : windowAreas)
        scaler->scale(static_cast<const std::uint32_t*>(canvasSurface->pixels),
            static_cast<std::size_t>(canvasSurface->pitch) / sizeof(std::uint32_t),
            static_cast<std::uint32_t*>(target->pixels), static_cast<std::size_t>(target->pitch) / sizeof(std::uint32_t),
            area);
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    if (whole) {
        SDL_UpdateWindowSurface(window.window);
        return;
    }
    const std::vector<SDL_Rect> rects = toSdlRects(windowAreas);
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window.window, rects.data(), static_cast<int>(rects.size()));
}

bool Renderer::showCanvasTexture(const Letterbox& letterbox, bool whole)
{
    const Size output = letterbox.output();
    const Rect everything{0, 0, output.width, output.height};
    // Without AreaPresent, the whole window is redrawn and truly presented.
    if (!areaPresent) {
        drawCanvasToWindow(letterbox, {everything}, true);
        SDL_RenderPresent(renderer.get());
        return true;
    }
    std::vector<Rect> windowAreas;
    if (whole) {
        windowAreas.push_back(everything);
    } else {
        for (const Rect& area : areasNotShown) {
            // A graphics card samples less exactly than the filter's sums:
            // its window pixels are taken to reach one picture pixel further.
            const Rect windowArea = letterbox.windowArea(Rect{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1});
            if (!isEmpty(windowArea))
                addArea(windowAreas, windowArea);
        }
    }
    drawCanvasToWindow(letterbox, windowAreas, whole);
    SDL_RenderFlush(renderer.get());
    // AreaPresent shows the areas itself, so false is returned: no SDL_RenderPresent swap happened
    // for the pacer.
    areaPresent->show(windowAreas, output.height);
    return false;
}

void Renderer::drawCanvasToWindow(const Letterbox& letterbox, const std::vector<Rect>& windowAreas, bool whole)
{
    SDL_Renderer* target = renderer.get();
    // Window pixels: the picture placed by the letterbox, clipped exactly.
    SDL_RenderSetLogicalSize(target, 0, 0);
    if (whole) {
        setDrawColour(target, letterboxColour);
        // The back buffer is cleared only on whole updates; otherwise pixels outside the areas are
        // left as they are.
        SDL_RenderClear(target);
    }
    const SDL_Rect picture = toSdlRect(letterbox.picture());
    for (const Rect& area : windowAreas) {
        const SDL_Rect clip = toSdlRect(area);
        SDL_RenderSetClipRect(target, &clip);
        // The whole canvas is copied each time, and the clip limits what it writes to this one
        // area.
        SDL_RenderCopy(target, canvas.get(), nullptr, &picture);
    }
    SDL_RenderSetClipRect(target, nullptr);
    // The clip and the logical size are restored for the game's own draws.
    SDL_RenderSetLogicalSize(target, logicalWidth, logicalHeight);
}

void Renderer::drawShown()
{
    // shownDrawn makes the shown frame draw at most once.
    if (shownDrawn || !shown)
        return;
    shownDrawn = true;
    // drawPending works on pending, so the shown frame is swapped in for it and the frame being
    // built is swapped back after.
    std::swap(pending, *shown);
    drawPending();
    std::swap(pending, *shown);
}

void Renderer::drawInFull()
{
    // A frame with no clear draws over what is already there.
    if (pending.clearColour())
        drawClear(*pending.clearColour());
    for (const FrameDraws::Draw& draw : pending.draws())
        drawOnDevice(draw);
}

void Renderer::drawChangedAreas()
{
    for (const Rect& area : changedAreas()) {
        drawArea(area);
        addArea(areasNotShown, area);
    }
    SDL_RenderSetClipRect(drawingRenderer().get(), nullptr);
    // inCanvas now records what the canvas holds, and the next frame is compared against it.
    inCanvas = pending;
    // Recording the generation means a later redrawAll makes changedAreas return the whole screen.
    canvasRedrawGeneration = redrawGeneration;
}

std::vector<Rect> Renderer::changedAreas() const
{
    const Rect screen{0, 0, logicalWidth, logicalHeight};
    // The whole screen counts as changed when the canvas has no frame, a redraw was asked for, or
    // the clear colour differs.
    if (!inCanvas || canvasRedrawGeneration != redrawGeneration || inCanvas->clearColour() != pending.clearColour())
        return {screen};
    // The draws both frames begin and end with are the same; what lies
    // between them changed, where it was and where it is now.
    const FrameDraws& before = *inCanvas;
    const FrameDraws& after = pending;
    const std::size_t beforeCount = before.draws().size();
    const std::size_t afterCount = after.draws().size();
    std::size_t first = 0;
    while (first < beforeCount && first < afterCount && before.sameDraw(first, after, first))
        ++first;
    std::size_t last = 0;
    // The first + last bound keeps the trailing run from reaching into the leading one. For
    // example, before A B C D and after A X D give first 1 and last 1, so the bounds of B, C and X
    // are changed.
    while (first + last < beforeCount && first + last < afterCount
        && before.sameDraw(beforeCount - 1 - last, after, afterCount - 1 - last))
        ++last;
    std::vector<Rect> areas;
    const auto addChanged = [&areas, &screen, first](const FrameDraws& frame, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
            const Rect area = intersect(frame.draws()[i].bounds, screen);
            if (!isEmpty(area))
                addArea(areas, area);
        }
    };
    addChanged(before, beforeCount - last);
    addChanged(after, afterCount - last);
    // Up to mostAreas separate areas are kept apart; beyond that, their bounding rectangle is
    // drawn once instead.
    if (areas.size() <= mostAreas)
        return areas;
    Rect around = areas.front();
    for (const Rect& area : areas)
        around = unite(around, area);
    return {around};
}

void Renderer::drawArea(const Rect& area)
{
    SDL_Renderer* target = drawingRenderer().get();
    const SDL_Rect clip = toSdlRect(area);
    SDL_RenderSetClipRect(target, &clip);
    // An opaque picture over all of the area hides what lies under it.
    const std::vector<FrameDraws::Draw>& draws = pending.draws();
    // The search runs from the last draw back, finding the latest draw whose covers holds the
    // whole area. Drawing starts at that draw, and the clear and the draws before it are skipped.
    const auto hiding = std::find_if(draws.rbegin(), draws.rend(),
        [&area](const FrameDraws::Draw& draw) { return contains(draw.covers, area); });
    if (hiding == draws.rend() && pending.clearColour())
        fillUnblended(target, clip, *pending.clearColour());
    // prev(hiding.base()) turns the reverse iterator into a forward one at the same draw.
    const auto first = hiding == draws.rend() ? draws.begin() : std::prev(hiding.base());
    // Only draws whose bounds overlap the area are drawn; the clip keeps them inside it.
    for (auto draw = first; draw != draws.end(); ++draw) {
        if (overlap(draw->bounds, area))
            drawOnDevice(*draw);
    }
}

bool Renderer::frameOnScreen() const
{
    // The frame counts as already on screen only if nothing forced a redraw since it was shown and
    // it equals the shown frame.
    return shown && shownRedrawGeneration == redrawGeneration && *shown == pending;
}

void Renderer::present()
{
    // A frame equal to the one shown is not drawn or presented again, but pacing still runs.
    lastFramePresented = !frameOnScreen();
    lastTimes = FrameTimes{};
    std::uint64_t presentStarted = Clock::microseconds();
    bool swapped = false;
    if (lastFramePresented) {
        // When drawing waits for a read, the frame is stored as shown but not drawn, so a later
        // drawShown draws it once.
        shownDrawn = !drawingWaitsForRead;
        if (shownDrawn) {
            const std::uint64_t drawingStarted = presentStarted;
            drawPending();
            // SDL may hold the draws back until the present; only the present
            // itself is timed, so the pacer does not take drawing for a wait.
            SDL_RenderFlush(drawingRenderer().get());
            presentStarted = Clock::microseconds();
            swapped = show();
            // The first time is drawing plus flushing; the second is the present alone.
            lastTimes = FrameTimes{presentStarted - drawingStarted, Clock::microseconds() - presentStarted};
        }
        shownRedrawGeneration = redrawGeneration;
        // The two frames trade places, so each keeps the room it has.
        if (!shown)
            shown.emplace();
        std::swap(*shown, pending);
        // pending keeps its room for the next frame; an unpresented pending is left as it is, and
        // the next clear begins it anew.
        pending.reset();
    }
    GpuTexture::releaseUnwantedPixels();
    // A manual clock does not run the pacer, and its pacingMicroseconds stays at the FrameTimes{}
    // value.
    if (!Clock::isManual())
        lastTimes.pacingMicroseconds = pacer.framePresented(presentStarted, swapped);
}

void Renderer::redrawAll()
{
    // The generation is shared, so every Renderer redraws its whole screen and presents even an
    // unchanged frame.
    ++redrawGeneration;
}

void Renderer::drawOnlyWhenRead(bool onlyWhenRead)
{
    drawingWaitsForRead = onlyWhenRead;
}

Image Renderer::readPixels()
{
    // A frame begun since the present covers the presented one.
    if (!pending.clearColour())
        drawShown();
    // pending is then drawn over the shown frame, where that frame was needed.
    drawPending();
    const Size output = outputSize();
    const Letterbox letterbox(output, Size{logicalWidth, logicalHeight});
    // The window surface is never read: the canvas is scaled into a buffer of its own.
    if (path == Path::ScaledSurface)
        return readScaledSurface(letterbox);
    // The back buffer keeps nothing from the last present: the whole
    // window is drawn there anew to be read.
    if (path == Path::CanvasTexture)
        drawCanvasToWindow(letterbox, {Rect{0, 0, output.width, output.height}}, true);
    return readWindow(output);
}

Image Renderer::readWindow(Size output)
{
    Image image(output.width, output.height);
    // Read through the logical size, only the game's area would come back;
    // the whole output includes the letterbox.
    SDL_RenderSetLogicalSize(renderer.get(), 0, 0);
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, image.data(),
        output.width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderSetLogicalSize(renderer.get(), logicalWidth, logicalHeight);
    return image;
}

Image Renderer::readScaledSurface(const Letterbox& letterbox)
{
    const Size output = letterbox.output();
    const SDL_PixelFormat* format = canvasSurface->format;
    // The buffer starts black in the canvas's format, leaving the letterbox bars black.
    std::vector<std::uint32_t> window(static_cast<std::size_t>(output.width) * static_cast<std::size_t>(output.height),
        SDL_MapRGB(format, 0, 0, 0));
    // A fresh scaler is used, leaving the kept one untouched.
    PictureScaler(Size{logicalWidth, logicalHeight}, letterbox.picture())
        .scale(static_cast<const std::uint32_t*>(canvasSurface->pixels),
            static_cast<std::size_t>(canvasSurface->pitch) / sizeof(std::uint32_t), window.data(),
            static_cast<std::size_t>(output.width), letterbox.picture());
    Image image(output.width, output.height);
    const int pitch = output.width * static_cast<int>(sizeof(std::uint32_t));
    // The pixels are converted from the window surface's format to ARGB8888, the format readWindow
    // returns.
    SDL_ConvertPixels(output.width, output.height, format->format, window.data(), pitch, SDL_PIXELFORMAT_ARGB8888,
        image.data(), pitch);
    return image;
}

std::string Renderer::name() const
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer.get(), &info) != 0)
        return "unknown";
    return info.name;
}

std::string Renderer::presentPath() const
{
    const Size output = outputSize();
    const bool scaled = !Letterbox(output, Size{logicalWidth, logicalHeight}).isUnscaled();
    // This describes the path pathFor would pick now, which can differ from path after a fallback
    // to Direct.
    switch (pathFor(output)) {
    case Path::WindowSurface:
    case Path::ScaledSurface: {
        // SDL keeps this window data while it shows a window surface through
        // a texture of another renderer.
        const std::string framebuffer = SDL_GetWindowData(window.window, "_SDL_WindowTextureData")
            ? "a texture of an accelerated renderer"
            : "the window's own framebuffer";
        return scaled ? framebuffer + ", scaled from a canvas" : framebuffer;
    }
    case Path::CanvasTexture: {
        const std::string copied = areaPresent ? "areas of its back buffer drawn from a canvas" : "a canvas copied whole";
        return scaled ? copied + ", scaled" : copied;
    }
    case Path::Direct:
        break;
    }
    return "the renderer's own, drawn whole each frame";
}

}
