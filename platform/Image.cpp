#include "platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}

Image::Image(int width, int height, std::uint32_t fill)
    : columns(width)
    , rows(height)
    , pixels(static_cast<std::size_t>(width) * height, fill)
{
}

std::optional<Image> Image::load(const std::string& file, std::string* error, bool colourKeyed)
{
    SurfacePointer loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) {
        if (error)
            *error = IMG_GetError();
        return std::nullopt;
    }
    SurfacePointer argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) {
        if (error)
            *error = SDL_GetError();
        return std::nullopt;
    }
    Image image(argb->w, argb->h);
    const auto* source = static_cast<const unsigned char*>(argb->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(argb->w) * sizeof(std::uint32_t);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(image.data() + static_cast<std::size_t>(y) * argb->w, source + y * argb->pitch, rowBytes);
    if (colourKeyed)
        image.applyColourKey();
    return image;
}

void Image::applyColourKey()
{
    std::replace(pixels.begin(), pixels.end(), colourKey, std::uint32_t{0});
}

}
