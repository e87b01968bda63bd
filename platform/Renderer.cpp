#include "platform/Renderer.h"

#include "platform/Clock.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

SDL_Color toColour(std::uint32_t argb)
{
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
        static_cast<Uint8>(argb >> 24)};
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
    return Rect{left, top, std::clamp(source.right, left, texture.width()),
        std::clamp(source.bottom, top, texture.height())};
}

// Moves on whenever the window system needs every renderer to draw again.
unsigned redrawGeneration = 0;

bool drawingWaitsForRead = false;

constexpr std::uint32_t letterboxColour = 0xFF000000;

// The refresh rate of the display the window is on; 0 when unknown.
double refreshRateOf(SDL_Window* window)
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

}

bool Renderer::DrawCall::operator==(const DrawCall& other) const
{
    return textureId == other.textureId && sampling == other.sampling && vertices == other.vertices
        && indices == other.indices;
}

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

Renderer::Renderer(Window& window, SDL_Renderer* renderer, double refreshRate)
    : window(window)
    , renderer(renderer, SDL_DestroyRenderer)
    , pacer(refreshRate)
{
}

Renderer::~Renderer() = default;

void Renderer::setLogicalSize(int width, int height)
{
    // What was presented is drawn at the size it was made for.
    drawShown();
    logicalWidth = width;
    logicalHeight = height;
    SDL_RenderSetLogicalSize(renderer.get(), width, height);
    shown.reset();
}

DeviceState Renderer::state()
{
    if (!window.isReady()) {
        lostSinceReset = true;
        return DeviceState::Lost;
    }
    return lostSinceReset ? DeviceState::NeedsReset : DeviceState::Ready;
}

void Renderer::reset()
{
    lostSinceReset = false;
    shown.reset();
    setLogicalSize(logicalWidth, logicalHeight);
}

void Renderer::clear(std::uint32_t colour)
{
    pending.clearColour = colour;
    pending.calls.clear();
    pendingClearDrawn = false;
    pendingCallsDrawn = 0;
}

void Renderer::drawClear(std::uint32_t colour)
{
    const SDL_Color bars = toColour(letterboxColour);
    SDL_SetRenderDrawColor(renderer.get(), bars.r, bars.g, bars.b, bars.a);
    SDL_RenderClear(renderer.get());
    const SDL_Color c = toColour(colour);
    SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
    if (logicalWidth <= 0 || logicalHeight <= 0) {
        SDL_RenderClear(renderer.get());
        return;
    }
    // The clear covers the whole output; the game's own area is filled over it.
    const SDL_Rect area{0, 0, logicalWidth, logicalHeight};
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer.get(), &area);
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
}

bool Renderer::drawImage(GpuTexture& texture, const ImageDrawing& drawing)
{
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
    const std::vector<Vertex> corners{place(0, 0, u0, v0), place(right, 0, u1, v0), place(right, bottom, u1, v1),
        place(0, bottom, u0, v1)};
    return drawGeometry(&texture, corners, {0, 1, 2, 0, 2, 3}, drawing.sampling);
}

bool Renderer::drawGeometry(GpuTexture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
    Sampling sampling)
{
    const int vertexCount = static_cast<int>(vertices.size());
    for (int index : indices) {
        if (index < 0 || index >= vertexCount)
            return false;
    }
    if (texture && !upload(*texture))
        return false;
    pending.calls.push_back(DrawCall{texture, texture ? texture->id() : 0, sampling, vertices, indices});
    return true;
}

bool Renderer::upload(GpuTexture& texture)
{
    return texture.prepare(renderer, Sampling::Linear) != nullptr;
}

bool Renderer::drawCall(const DrawCall& call)
{
    SDL_Texture* onDevice = nullptr;
    if (call.texture) {
        onDevice = call.texture->prepare(renderer, call.sampling);
        if (!onDevice)
            return false;
        // Textures are shared: whatever another draw left must not tint this one.
        SDL_SetTextureColorMod(onDevice, 255, 255, 255);
        SDL_SetTextureAlphaMod(onDevice, 255);
    }
    std::vector<SDL_Vertex> converted(call.vertices.size());
    std::transform(call.vertices.begin(), call.vertices.end(), converted.begin(), toSdl);
    return SDL_RenderGeometry(renderer.get(), onDevice, converted.data(), static_cast<int>(converted.size()),
               call.indices.empty() ? nullptr : call.indices.data(), static_cast<int>(call.indices.size()))
        == 0;
}

void Renderer::drawPending()
{
    if (pending.clearColour && !pendingClearDrawn)
        drawClear(*pending.clearColour);
    pendingClearDrawn = true;
    for (; pendingCallsDrawn < pending.calls.size(); ++pendingCallsDrawn)
        drawCall(pending.calls[pendingCallsDrawn]);
}

void Renderer::drawShown()
{
    if (shownDrawn || !shown)
        return;
    shownDrawn = true;
    if (shown->clearColour)
        drawClear(*shown->clearColour);
    for (const DrawCall& call : shown->calls) {
        if (!call.texture || GpuTexture::withId(call.textureId) == call.texture)
            drawCall(call);
    }
}

bool Renderer::frameOnScreen() const
{
    return shown && shownRedrawGeneration == redrawGeneration && *shown == pending;
}

void Renderer::present()
{
    const std::uint64_t started = Clock::microseconds();
    lastFramePresented = !frameOnScreen();
    if (lastFramePresented) {
        shownDrawn = !drawingWaitsForRead;
        if (shownDrawn) {
            drawPending();
            SDL_RenderPresent(renderer.get());
        }
        shownRedrawGeneration = redrawGeneration;
        shown = std::move(pending);
        pending = Frame{};
    }
    GpuTexture::releaseUnwantedPixels();
    if (!Clock::isManual())
        pacer.framePresented(started, lastFramePresented);
}

void Renderer::redrawAll()
{
    ++redrawGeneration;
}

void Renderer::drawOnlyWhenRead(bool onlyWhenRead)
{
    drawingWaitsForRead = onlyWhenRead;
}

Image Renderer::readPixels()
{
    // A frame begun since the present covers the presented one.
    if (!pending.clearColour)
        drawShown();
    drawPending();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    Image image(width, height);
    // Read through the logical size, only the game's area would come back;
    // the whole output includes the letterbox.
    SDL_RenderSetLogicalSize(renderer.get(), 0, 0);
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, image.data(),
        width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderSetLogicalSize(renderer.get(), logicalWidth, logicalHeight);
    return image;
}

std::string Renderer::name() const
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer.get(), &info) != 0)
        return "unknown";
    return info.name;
}

}
