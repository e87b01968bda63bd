#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A JPEG decoded strictly: libjpeg papers over damage (a picture cut short,
// corrupt data) with a warning and grey pixels, here any warning fails the
// picture as an error does. Whatever way the decoding ends, everything it
// took is given back.
class JpegPicture {
public:
    // No value, with the reason in error when one is given, when the bytes
    // are no whole, sound JPEG or it is larger than ImageHeader::maxSide a
    // side. Grey pictures come back grey (one channel), every other one as
    // RGB (CMYK converted, read inverted as Adobe writes it).
    [[nodiscard]] static std::optional<JpegPicture> decode(std::string_view bytes, std::string* error = nullptr);

    int width() const { return columns; }
    int height() const { return rows; }
    int channels() const { return components; }
    // Rows top to bottom without padding, each pixel's channels together.
    const std::vector<std::uint8_t>& samples() const { return pixels; }

private:
    JpegPicture() = default;

    int columns = 0;
    int rows = 0;
    int components = 0;
    std::vector<std::uint8_t> pixels;
};

}
