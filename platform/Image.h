#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Pixels in memory, 32-bit ARGB (0xAARRGGBB), rows without padding. Images
// loaded from files have their colour key applied: exactly opaque magenta
// becomes fully transparent black; every other pixel, half-transparent
// magenta included, stays as it is.
class Image {
public:
    static constexpr std::uint32_t colourKey = 0xFFFF00FF;

    Image() = default;
    Image(int width, int height, std::uint32_t fill = 0);

    // A PNG or JPEG file, told apart by its signature (not its name) and
    // refused when its header is damaged or gives a side above
    // ImageHeader::maxSide; no value when the file cannot be read or
    // decoded, with the reason in error when one is given. Images that
    // carry their own transparency (fonts) are read without the colour key.
    [[nodiscard]] static std::optional<Image> load(const std::string& file, std::string* error = nullptr,
        bool colourKeyed = true);
    // The same for the file's bytes.
    [[nodiscard]] static std::optional<Image> decode(std::string_view bytes, std::string* error = nullptr,
        bool colourKeyed = true);

    int width() const { return columns; }
    int height() const { return rows; }

    std::uint32_t pixel(int x, int y) const { return pixels[index(x, y)]; }
    void setPixel(int x, int y, std::uint32_t argb) { pixels[index(x, y)] = argb; }

    std::uint32_t* data() { return pixels.data(); }
    const std::uint32_t* data() const { return pixels.data(); }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * columns + x; }
    void applyColourKey();

    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> pixels;
};

}
