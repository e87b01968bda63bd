/*
 * Turns a picture file, or its bytes, into an Image of ARGB pixels, reporting why it failed
 * through an optional error string. `load` checks the file's size, reads all of it and hands the
 * bytes to `decode`. `decode` reads the header first. JPEG goes through JpegPicture into opaque
 * pixels, and any other format goes through SDL_image's PNG decoder and SDL's pixel conversion.
 * Either way, a picture whose decoded size differs from its header is refused. A colour key can
 * then make the matching pixels transparent.
 */
#include "platform/Image.h"

#include "platform/ImageHeader.h"
#include "platform/JpegPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace platform {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Far above any picture of maxSide pixels a side in either format.
constexpr std::uintmax_t maxFileSize = 64 * 1024 * 1024;

// Writes the reason only when the caller passed somewhere to put it, and always returns nothing,
// so callers can return its result directly.
std::optional<Image> fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

SurfacePointer decodePng(std::string_view bytes)
{
    // The size fits an int because `decode` has already refused anything over maxFileSize, which
    // is 64 MiB.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source)
        return SurfacePointer(nullptr, SDL_FreeSurface);
    SDL_Surface* decoded = IMG_LoadPNG_RW(source);
    SDL_RWclose(source);
    return SurfacePointer(decoded, SDL_FreeSurface);
}

std::uint32_t opaque(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Packs the channels as ARGB with alpha 255: red 0x12, green 0x34, blue 0x56 give 0xFF123456.
    return 0xFF000000u | static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

// The covers are the game's JPEG pictures: decoded strictly, so a damaged
// one fails instead of showing grey where its data ends.
std::optional<Image> decodeJpeg(std::string_view bytes, std::string* error)
{
    const std::optional<JpegPicture> picture = JpegPicture::decode(bytes, error);
    if (!picture)
        return std::nullopt;
    Image image(picture->width(), picture->height());
    const std::size_t channels = static_cast<std::size_t>(picture->channels());
    const std::size_t count = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < count; ++i) {
        // Samples are interleaved, channels per pixel; a one-channel grey sample is repeated into
        // red, green and blue, otherwise the first three are used.
        const std::uint8_t* sample = picture->samples().data() + i * channels;
        image.data()[i] = channels == 1 ? opaque(sample[0], sample[0], sample[0])
                                        : opaque(sample[0], sample[1], sample[2]);
    }
    return image;
}

}

// The width is widened before the multiply, so a large picture's pixel count does not overflow
// int.
Image::Image(int width, int height, std::uint32_t fill)
    : columns(width)
    , rows(height)
    , pixels(static_cast<std::size_t>(width) * height, fill)
{
}

std::optional<Image> Image::load(const std::string& file, std::string* error, bool colourKeyed)
{
    std::error_code sizeError;
    // Asked with an error code, so a missing file gives a message instead of an exception, and an
    // oversized file is refused before any of it is read.
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (sizeError)
        return fail(error, "cannot read " + file + ": " + sizeError.message());
    if (size > maxFileSize)
        return fail(error, "larger than " + std::to_string(maxFileSize) + " bytes");
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return fail(error, "cannot open " + file);
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // Reaching the end of the file is expected; only `bad()` marks a read that broke off.
    if (stream.bad())
        return fail(error, "cannot read " + file);
    return decode(bytes, error, colourKeyed);
}

std::optional<Image> Image::decode(std::string_view bytes, std::string* error, bool colourKeyed)
{
    // Checked again here because bytes may come to `decode` without `load`.
    if (bytes.size() > maxFileSize)
        return fail(error, "larger than " + std::to_string(maxFileSize) + " bytes");
    const std::optional<ImageHeader> header = ImageHeader::read(bytes, error);
    if (!header)
        return std::nullopt;
    if (header->format == ImageFormat::jpeg) {
        std::optional<Image> image = decodeJpeg(bytes, error);
        if (!image)
            return std::nullopt;
        if (image->width() != header->width || image->height() != header->height)
            return fail(error, "decoded size differs from the header's");
        if (colourKeyed)
            image->applyColourKey();
        return image;
    }
    SurfacePointer loaded = decodePng(bytes);
    if (!loaded)
        return fail(error, IMG_GetError());
    if (loaded->w != header->width || loaded->h != header->height)
        return fail(error, "decoded size differs from the header's");
    // The decoded pixels go straight into the image, without a converted copy
    // beside them; only a palette or a colour key of the file's own takes
    // SDL's conversion first.
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded.get())) {
        // Resetting frees the original surface; a failed conversion leaves it null.
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!loaded)
            return fail(error, SDL_GetError());
    }
    Image image(loaded->w, loaded->h);
    const int pitch = loaded->w * static_cast<int>(sizeof(std::uint32_t));
    if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
            SDL_PIXELFORMAT_ARGB8888, image.data(), pitch)
        != 0)
        return fail(error, SDL_GetError());
    if (colourKeyed)
        image.applyColourKey();
    return image;
}

void Image::applyColourKey()
{
    // Each pixel exactly equal to the key becomes 0, fully transparent; every other pixel keeps
    // its alpha.
    std::replace(pixels.begin(), pixels.end(), colourKey, std::uint32_t{0});
}

}
