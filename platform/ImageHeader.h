#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The image formats the game decodes: its own pictures are PNG, the covers
// JPEG. Other formats are refused, whatever the file's name says.
enum class ImageFormat { png, jpeg };

// What an image file's bytes say of it, read before anything is decoded: the
// format by its signature and the picture's size.
struct ImageHeader {
    // Larger pictures are refused before decoding; none of the game's comes
    // near it, and it bounds what a damaged or hostile file can ask for.
    static constexpr int maxSide = 4096;

    ImageFormat format = ImageFormat::png;
    int width = 0;
    int height = 0;

    // No value, with the reason in error when one is given, for anything but
    // a PNG or JPEG whose header is whole and whose sides lie in 1..maxSide;
    // a PNG's chunks must also lie whole in the bytes, up to its last.
    [[nodiscard]] static std::optional<ImageHeader> read(std::string_view bytes, std::string* error = nullptr);
};

}
