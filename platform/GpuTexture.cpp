#include "platform/GpuTexture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// Moves on whenever a renderer reports that its textures lost their contents.
unsigned resetGeneration = 0;
std::uint64_t lastContentId = 0;

// Every texture by the id of what it shows now.
std::unordered_map<std::uint64_t, GpuTexture*>& texturesById()
{
    static std::unordered_map<std::uint64_t, GpuTexture*> textures;
    return textures;
}

// Uploaded textures whose pixels may go at the next present.
std::vector<GpuTexture*>& releaseCandidates()
{
    static std::vector<GpuTexture*> textures;
    return textures;
}

// The colour of every pixel, when there is only one.
std::optional<std::uint32_t> soleColour(const Image& image)
{
    const std::uint32_t* pixels = image.data();
    const std::size_t count = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    if (count == 0 || !std::all_of(pixels, pixels + count, [first = pixels[0]](std::uint32_t p) { return p == first; }))
        return std::nullopt;
    return pixels[0];
}

bool everyPixelOpaque(const Image& image)
{
    const std::uint32_t* pixels = image.data();
    const std::size_t count = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    return std::all_of(pixels, pixels + count, [](std::uint32_t p) { return (p >> 24) == 0xFF; });
}

}

GpuTexture::GpuTexture(Image image)
    : GpuTexture(std::move(image), nullptr)
{
    pixelsWanted = true;
}

GpuTexture::GpuTexture(Image image, Reader reread)
    : image(std::move(image))
    , reread(std::move(reread))
    , columns(this->image->width())
    , rows(this->image->height())
    , contentId(++lastContentId)
{
    texturesById()[contentId] = this;
}

GpuTexture::~GpuTexture()
{
    texturesById().erase(contentId);
    auto& candidates = releaseCandidates();
    candidates.erase(std::remove(candidates.begin(), candidates.end(), this), candidates.end());
    // A texture whose renderer is gone was freed with it.
    if (onDevice && owner.lock())
        SDL_DestroyTexture(onDevice);
}

Image& GpuTexture::pixels()
{
    pixelsWanted = true;
    readPixelsAgain();
    return *image;
}

void GpuTexture::pixelsChanged()
{
    pixelsWanted = true;
    stale = true;
    texturesById().erase(contentId);
    contentId = ++lastContentId;
    texturesById()[contentId] = this;
}

GpuTexture* GpuTexture::withId(std::uint64_t id)
{
    const auto found = texturesById().find(id);
    return found == texturesById().end() ? nullptr : found->second;
}

void GpuTexture::invalidateAll()
{
    ++resetGeneration;
}

void GpuTexture::releaseUnwantedPixels()
{
    std::vector<GpuTexture*> candidates;
    candidates.swap(releaseCandidates());
    for (GpuTexture* texture : candidates)
        texture->releasePixelsIfUnwanted();
}

void GpuTexture::releasePixelsIfUnwanted()
{
    if (!pixelsWanted && reread && onDevice && !stale)
        image.reset();
}

void GpuTexture::readPixelsAgain()
{
    if (image)
        return;
    std::optional<Image> read = reread ? reread() : std::nullopt;
    if (read && read->width() == columns && read->height() == rows)
        image = std::move(read);
    else
        image = Image(columns, rows);
}

SDL_Texture* GpuTexture::prepare(const std::shared_ptr<SDL_Renderer>& renderer)
{
    const auto current = owner.lock();
    if (current != renderer) {
        if (current && onDevice)
            SDL_DestroyTexture(onDevice);
        onDevice = nullptr;
        owner = renderer;
    }
    if ((!onDevice || stale || uploadedGeneration != resetGeneration) && !upload(renderer.get()))
        return nullptr;
    return onDevice;
}

void GpuTexture::setSampling(SDL_Renderer* renderer, SDL_Texture* texture, Sampling sampling)
{
    const SDL_ScaleMode wanted = sampling == Sampling::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted)
        return;
    // SDL sets the mode at once, also for the draws it still holds back:
    // those are drawn first.
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, wanted);
    // OpenGL binds the texture to set its mode without SDL noting it, and a
    // later draw of the texture SDL takes for bound would sample this one:
    // binding it through SDL puts SDL's note right.
    if (SDL_GL_BindTexture(texture, nullptr, nullptr) == 0)
        SDL_GL_UnbindTexture(texture);
}

std::optional<std::uint32_t> GpuTexture::oneColour() const
{
    return singleTexel;
}

bool GpuTexture::upload(SDL_Renderer* renderer)
{
    readPixelsAgain();
    // A picture of one colour looks the same from a single texel stretched
    // over it: a full-screen backdrop then takes 4 bytes on the device.
    const std::optional<std::uint32_t> colour = soleColour(*image);
    const bool single = colour.has_value();
    if (onDevice && single != singleTexel.has_value()) {
        SDL_DestroyTexture(onDevice);
        onDevice = nullptr;
    }
    if (!onDevice) {
        onDevice = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
            single ? 1 : width(), single ? 1 : height());
        if (!onDevice)
            return false;
    }
    singleTexel = colour;
    opaque = everyPixelOpaque(*image);
    const int pitch = (single ? 1 : width()) * static_cast<int>(sizeof(std::uint32_t));
    if (SDL_UpdateTexture(onDevice, nullptr, image->data(), pitch) != 0)
        return false;
    stale = false;
    uploadedGeneration = resetGeneration;
    if (!pixelsWanted && reread)
        releaseCandidates().push_back(this);
    return true;
}

}
