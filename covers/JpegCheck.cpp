/*
 * Checks downloaded bytes cheaply before decoding: the platform header reader judges format and
 * size, and the last bytes show whether the file ends with its end marker.
 */
#include "covers/JpegCheck.h"

#include "platform/ImageHeader.h"

#include <optional>
#include <stdexcept>

namespace {

constexpr unsigned char markerStart = 0xFF;
constexpr unsigned char endOfImage = 0xD9;

unsigned char byteAt(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

}

void checkJpegHeader(const std::string& bytes, const std::string& name)
{
    std::string reason;
    const std::optional<platform::ImageHeader> header = platform::ImageHeader::read(bytes, &reason);
    if (header && header->format != platform::ImageFormat::jpeg)
        reason = "a PNG, not a JPEG";
    if (!header || header->format != platform::ImageFormat::jpeg)
        throw std::runtime_error("The image " + name + " is refused: " + reason + ".");
}

bool jpegEndsComplete(const std::string& bytes)
{
    // Trailing zero padding is skipped: "... FF D9 00 00" puts last on D9. At least four bytes are
    // needed.
    const std::size_t last = bytes.find_last_not_of('\0');
    return last != std::string::npos && last >= 3 && byteAt(bytes, last - 1) == markerStart
        && byteAt(bytes, last) == endOfImage;
}
