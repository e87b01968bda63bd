#include "covers/CoverImage.h"

#include "covers/JpegCheck.h"
#include "platform/JpegPicture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

// CImg shrinks the pictures and writes them through libjpeg only: nothing
// shells out to other programs, nothing opens a display, and no picture may
// claim more memory than four channels of the largest accepted cover. Reading is the
// platform's: CImg's reader leaves its buffers behind when libjpeg fails
// midway and takes a damaged picture for a whole one.
#define cimg_use_jpeg
#define cimg_display 0
#define cimg_verbosity 0
#define cimg_max_buf_size (static_cast<unsigned long long>(CoverImage::maxSide) * CoverImage::maxSide * 4)
#include <CImg.h>

using Picture = cimg_library::CImg<unsigned char>;

namespace {

// The image library's grid interpolation, as the covers have always been
// shrunk.
constexpr int gridInterpolation = 4;
constexpr int keepSize = -100;

std::string wholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Unable to open the image " + path + ".");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// CImg keeps each channel apart; the decoder gives each pixel's together.
Picture pictureOf(const platform::JpegPicture& decoded)
{
    const int channels = decoded.channels();
    Picture picture(decoded.width(), decoded.height(), 1, channels);
    const std::size_t pixels = static_cast<std::size_t>(decoded.width()) * static_cast<std::size_t>(decoded.height());
    for (int c = 0; c < channels; ++c) {
        const std::uint8_t* sample = decoded.samples().data() + c;
        unsigned char* channel = picture.data(0, 0, 0, static_cast<unsigned int>(c));
        for (std::size_t i = 0; i < pixels; ++i, sample += channels)
            channel[i] = *sample;
    }
    return picture;
}
}

struct CoverImage::Pixels {
    Picture picture;
};

CoverImage::CoverImage(std::unique_ptr<Pixels> pixels)
    : pixels(std::move(pixels))
{
}

CoverImage::CoverImage(CoverImage&&) noexcept = default;
CoverImage& CoverImage::operator=(CoverImage&&) noexcept = default;
CoverImage::~CoverImage() = default;

CoverImage CoverImage::fromJpegFile(const std::string& path)
{
    return fromJpeg(wholeFile(path), path);
}

// The size is checked before anything is decoded: the decoder would claim
// the memory of the size the header names.
CoverImage CoverImage::fromJpeg(const std::string& bytes, const std::string& name)
{
    checkJpegHeader(bytes, name);
    std::string reason;
    const std::optional<platform::JpegPicture> decoded = platform::JpegPicture::decode(bytes, &reason);
    if (!decoded)
        throw std::runtime_error("The image " + name + " is damaged: " + reason);
    auto pixels = std::make_unique<Pixels>();
    pictureOf(*decoded).move_to(pixels->picture);
    return CoverImage(std::move(pixels));
}

int CoverImage::width() const
{
    return pixels->picture.width();
}

int CoverImage::height() const
{
    return pixels->picture.height();
}

int CoverImage::channels() const
{
    return pixels->picture.spectrum();
}

void CoverImage::shrinkToCover()
{
    if (width() != coverSide || height() != coverSide)
        pixels->picture.resize(coverSide, coverSide, keepSize, keepSize, gridInterpolation);
}

// Encoded into memory: libjpeg ends the process on a failed file write, so
// the caller writes the bytes itself.
std::string CoverImage::toJpeg(int quality) const
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    if (!memory)
        throw std::runtime_error("Unable to encode the cover image.");
    try {
        pixels->picture.save_jpeg(memory, static_cast<unsigned int>(quality));
    } catch (const cimg_library::CImgException& error) {
        std::fclose(memory);
        std::free(buffer);
        throw std::runtime_error(std::string("Unable to encode the cover image: ") + error.what());
    }
    std::fclose(memory);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}
