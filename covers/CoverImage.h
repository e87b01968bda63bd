#pragma once

#include "platform/ImageHeader.h"

#include <memory>
#include <string>

// A cover picture in memory: decoded from a JPEG file, shrunk to the cache's
// cover size and encoded again. The image library stays inside this class.
class CoverImage {
public:
    static constexpr int coverSide = 115;
    // Pictures larger than this a side are refused before they are decoded.
    static constexpr int maxSide = platform::ImageHeader::maxSide;

    // Colour pictures come back as RGB (CMYK ones converted), grey ones
    // stay grey. std::runtime_error when the file is no whole, sound JPEG
    // (libjpeg's warnings about damaged data included) or larger than
    // maxSide a side.
    [[nodiscard]] static CoverImage fromJpegFile(const std::string& path);
    // The same for a file's bytes; the name is the one the errors give.
    [[nodiscard]] static CoverImage fromJpeg(const std::string& bytes, const std::string& name);

    CoverImage(CoverImage&&) noexcept;
    CoverImage& operator=(CoverImage&&) noexcept;
    ~CoverImage();

    int width() const;
    int height() const;
    int channels() const;

    // Resized to coverSide by coverSide unless it already is, channels kept.
    void shrinkToCover();
    // The picture as a JPEG file's bytes.
    [[nodiscard]] std::string toJpeg(int quality) const;

private:
    struct Pixels;

    explicit CoverImage(std::unique_ptr<Pixels> pixels);

    std::unique_ptr<Pixels> pixels;
};
