#include "platform/Renderer.h"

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
    return std::unique_ptr<Renderer>(new Renderer(window, renderer));
}

Renderer::Renderer(Window& window, SDL_Renderer* renderer)
    : window(window)
    , renderer(renderer, SDL_DestroyRenderer)
{
}

Renderer::~Renderer() = default;

void Renderer::setLogicalSize(int width, int height)
{
    logicalWidth = width;
    logicalHeight = height;
    SDL_RenderSetLogicalSize(renderer.get(), width, height);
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
    setLogicalSize(logicalWidth, logicalHeight);
}

void Renderer::clear(std::uint32_t colour)
{
    const SDL_Color c = toColour(colour);
    SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer.get());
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
    SDL_Texture* onDevice = nullptr;
    if (texture) {
        onDevice = texture->prepare(renderer, sampling);
        if (!onDevice)
            return false;
        // Textures are shared: whatever another draw left must not tint this one.
        SDL_SetTextureColorMod(onDevice, 255, 255, 255);
        SDL_SetTextureAlphaMod(onDevice, 255);
    }
    std::vector<SDL_Vertex> converted(vertices.size());
    std::transform(vertices.begin(), vertices.end(), converted.begin(), toSdl);
    const int vertexCount = static_cast<int>(converted.size());
    for (int index : indices) {
        if (index < 0 || index >= vertexCount)
            return false;
    }
    return SDL_RenderGeometry(renderer.get(), onDevice, converted.data(), vertexCount,
               indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()))
        == 0;
}

void Renderer::present()
{
    SDL_RenderPresent(renderer.get());
}

Image Renderer::readPixels() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    Image image(width, height);
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderReadPixels(renderer.get(), &whole, SDL_PIXELFORMAT_ARGB8888, image.data(),
        width * static_cast<int>(sizeof(std::uint32_t)));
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
