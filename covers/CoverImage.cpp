#include "covers/CoverImage.h"

#include "covers/JpegCheck.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

// CImg reads and writes JPEG through libjpeg only: nothing shells out to
// other programs, nothing opens a display, and no picture may claim more
// memory than the largest accepted cover in CMYK.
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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string wholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Unable to open the image " + path + ".");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// CMYK JPEGs are stored inverted (as Adobe writes them): full ink is 0.
void reduceCmykToRgb(Picture& picture)
{
    Picture rgb(picture.width(), picture.height(), 1, 3);
    cimg_forXY(picture, x, y) {
        const unsigned int black = picture(x, y, 0, 3);
        for (int c = 0; c < 3; ++c)
            rgb(x, y, 0, c) = static_cast<unsigned char>(picture(x, y, 0, c) * black / 255);
    }
    picture.swap(rgb);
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

// The size is checked before anything is decoded: the decoder would claim
// the memory of the size the header names.
CoverImage CoverImage::fromJpegFile(const std::string& path)
{
    const std::string bytes = wholeFile(path);
    checkJpegHeader(bytes, path);
    // Given an open file, the reader fails on an unusual JPEG instead of
    // handing the file name to an outside converter.
    const File memory(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"));
    if (!memory)
        throw std::runtime_error("Unable to read the image " + path + ".");
    auto pixels = std::make_unique<Pixels>();
    try {
        pixels->picture.load_jpeg(memory.get());
    } catch (const cimg_library::CImgException& error) {
        throw std::runtime_error("Unable to read the image " + path + ": " + error.what());
    }
    if (pixels->picture.is_empty())
        throw std::runtime_error("The image " + path + " is empty.");
    if (pixels->picture.spectrum() == 4)
        reduceCmykToRgb(pixels->picture);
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
