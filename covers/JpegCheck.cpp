#include "covers/JpegCheck.h"

namespace {

constexpr unsigned char markerStart = 0xFF;
constexpr unsigned char startOfImage = 0xD8;
constexpr unsigned char endOfImage = 0xD9;
constexpr unsigned char startOfScan = 0xDA;

unsigned char byteAt(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

int wordAt(const std::string& bytes, std::size_t at)
{
    return (byteAt(bytes, at) << 8) | byteAt(bytes, at + 1);
}

// Markers without a length field after them.
bool standsAlone(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC).
bool isFrameHeader(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}

std::optional<JpegSize> jpegFrameSize(const std::string& bytes)
{
    if (bytes.size() < 4 || byteAt(bytes, 0) != markerStart || byteAt(bytes, 1) != startOfImage)
        return std::nullopt;
    std::size_t at = 2;
    while (at < bytes.size() && byteAt(bytes, at) == markerStart) {
        while (at < bytes.size() && byteAt(bytes, at) == markerStart)
            ++at;
        if (at >= bytes.size())
            break;
        const unsigned char marker = byteAt(bytes, at++);
        if (standsAlone(marker))
            continue;
        if (marker == endOfImage || marker == startOfScan || at + 2 > bytes.size())
            break;
        const int length = wordAt(bytes, at);
        if (length < 2)
            break;
        if (isFrameHeader(marker)) {
            if (length < 7 || at + 7 > bytes.size())
                break;
            return JpegSize{wordAt(bytes, at + 5), wordAt(bytes, at + 3)};
        }
        at += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

bool jpegEndsComplete(const std::string& bytes)
{
    const std::size_t size = bytes.size();
    return size >= 4 && byteAt(bytes, size - 2) == markerStart && byteAt(bytes, size - 1) == endOfImage;
}
