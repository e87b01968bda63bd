#include "platform/JpegPicture.h"

#include "platform/ImageHeader.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {
namespace {

constexpr int cmykChannels = 4;
constexpr int rgbChannels = 3;

// libjpeg reports through this; its own manager comes first, so the pointer
// libjpeg hands back is the whole.
struct ErrorEscape {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void abandonDecoding(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorEscape*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// Level -1 is a warning about damaged data; the others only trace.
void failOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        abandonDecoding(info);
}

struct Decoded {
    int width = 0;
    int height = 0;
    int channels = 0;
};

bool isCmyk(J_COLOR_SPACE space)
{
    return space == JCS_CMYK || space == JCS_YCCK;
}

J_COLOR_SPACE outputSpace(J_COLOR_SPACE stored)
{
    if (stored == JCS_GRAYSCALE)
        return JCS_GRAYSCALE;
    return isCmyk(stored) ? JCS_CMYK : JCS_RGB;
}

// Everything in here may be left by the error escape, so it holds nothing
// that needs destroying: the caller owns the samples, and libjpeg's own
// memory goes with jpeg_destroy_decompress, even after a failed creation.
// False, with the message in errors, when the picture is refused.
bool decodeInto(jpeg_decompress_struct& info, ErrorEscape& errors, std::string_view bytes,
    std::vector<std::uint8_t>& samples, Decoded& decoded)
{
    if (setjmp(errors.escape))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > static_cast<JDIMENSION>(ImageHeader::maxSide)
        || info.image_height > static_cast<JDIMENSION>(ImageHeader::maxSide)) {
        std::snprintf(errors.message, sizeof(errors.message), "larger than %d pixels a side", ImageHeader::maxSide);
        return false;
    }
    info.out_color_space = outputSpace(info.jpeg_color_space);
    jpeg_start_decompress(&info);
    decoded = {static_cast<int>(info.output_width), static_cast<int>(info.output_height), info.output_components};
    const std::size_t stride = static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.channels);
    samples.resize(stride * static_cast<std::size_t>(decoded.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = samples.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// In place, front to back: each RGB pixel is written where its CMYK one
// began or before it. The inks are stored inverted: full ink is 0.
void reduceCmykToRgb(std::vector<std::uint8_t>& samples)
{
    const std::size_t pixels = samples.size() / cmykChannels;
    for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
        const std::uint8_t* cmyk = samples.data() + pixel * cmykChannels;
        const unsigned black = cmyk[3];
        const std::uint8_t red = static_cast<std::uint8_t>(cmyk[0] * black / 255);
        const std::uint8_t green = static_cast<std::uint8_t>(cmyk[1] * black / 255);
        const std::uint8_t blue = static_cast<std::uint8_t>(cmyk[2] * black / 255);
        std::uint8_t* rgb = samples.data() + pixel * rgbChannels;
        rgb[0] = red;
        rgb[1] = green;
        rgb[2] = blue;
    }
    samples.resize(pixels * rgbChannels);
    samples.shrink_to_fit();
}

}

std::optional<JpegPicture> JpegPicture::decode(std::string_view bytes, std::string* error)
{
    jpeg_decompress_struct info{};
    ErrorEscape errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = abandonDecoding;
    errors.manager.emit_message = failOnWarning;
    JpegPicture picture;
    Decoded decoded;
    const bool whole = decodeInto(info, errors, bytes, picture.pixels, decoded);
    jpeg_destroy_decompress(&info);
    if (!whole) {
        if (error)
            *error = errors.message;
        return std::nullopt;
    }
    picture.columns = decoded.width;
    picture.rows = decoded.height;
    picture.components = decoded.channels;
    if (decoded.channels == cmykChannels) {
        reduceCmykToRgb(picture.pixels);
        picture.components = rgbChannels;
    }
    return picture;
}

}
