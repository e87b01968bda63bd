#include "platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::nullopt_t failure(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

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
    if (!loaded)
        return failure(error, IMG_GetError());
    // The decoded pixels go straight into the image, without a converted copy
    // beside them; only a palette or a colour key of the file's own takes
    // SDL's conversion first.
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded.get())) {
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!loaded)
            return failure(error, SDL_GetError());
    }
    Image image(loaded->w, loaded->h);
    const int pitch = loaded->w * static_cast<int>(sizeof(std::uint32_t));
    if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
            SDL_PIXELFORMAT_ARGB8888, image.data(), pitch)
        != 0)
        return failure(error, SDL_GetError());
    if (colourKeyed)
        image.applyColourKey();
    return image;
}

void Image::applyColourKey()
{
    std::replace(pixels.begin(), pixels.end(), colourKey, std::uint32_t{0});
}

}
