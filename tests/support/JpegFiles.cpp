/*
 * Builds JPEG bytes in memory with libjpeg from a generated gradient, and can rewrite the size
 * stored in the baseline frame header. row() turns each scanline into the component layout chosen,
 * channel() supplies each level, and jpegImage() feeds the rows to the compressor and copies out
 * its buffer.
 */
#include "support/JpegFiles.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <stdexcept>
#include <vector>

namespace {

unsigned char channel(std::uint32_t rgb, int shift, int x, int y)
{
    // Each channel is the base level plus x + 2y, wrapped to a byte: red 0x30 (48) at x 3, y 2
    // gives 55.
    return static_cast<unsigned char>((((rgb >> shift) & 0xFF) + x + 2 * y) & 0xFF);
}

std::vector<unsigned char> row(int width, int y, std::uint32_t rgb, int components)
{
    std::vector<unsigned char> pixels;
    for (int x = 0; x < width; ++x) {
        const unsigned char red = channel(rgb, 16, x, y);
        const unsigned char green = channel(rgb, 8, x, y);
        const unsigned char blue = channel(rgb, 0, x, y);
        // Grey images take the green level alone; any count other than 1 or 3 takes the
        // four-component path.
        if (components == 1) {
            pixels.push_back(green);
        } else if (components == 3) {
            pixels.insert(pixels.end(), {red, green, blue});
        } else {
            // Inverted CMYK with no black: each ink is its colour's level.
            pixels.insert(pixels.end(), {red, green, blue, 255});
        }
    }
    return pixels;
}

}

std::string jpegImage(int width, int height, std::uint32_t rgb, int components)
{
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    // libjpeg's standard error manager ends the process on an error rather than throwing.
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = components;
    // The colour space must be set before jpeg_set_defaults, which picks its settings from it.
    compress.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 90, TRUE);
    jpeg_start_compress(&compress, TRUE);
    for (int y = 0; y < height; ++y) {
        std::vector<unsigned char> pixels = row(width, y, rgb, components);
        JSAMPROW rows[] = {pixels.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    // The bytes are copied out before the buffer is released with free, since the memory
    // destination allocated it.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

std::string withFrameSize(std::string jpeg, int width, int height)
{
    // The first 0xFF 0xC0 pair is taken as the frame header; in it, after the two-byte length and
    // one-byte precision, come height and width as big-endian 16-bit values at offsets 5 to 8,
    // which the size check makes sure exist.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos || frame + 9 > jpeg.size())
        throw std::runtime_error("no baseline frame header");
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    // Width 20000 is written as 0x4E then 0x20.
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}
