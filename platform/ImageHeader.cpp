#include "platform/ImageHeader.h"

#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view jpegSignature = "\xFF\xD8";

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes)
        : bytes(bytes)
    {
    }

    bool has(std::size_t count) const { return bytes.size() - at >= count; }
    std::uint8_t byte(std::size_t offset = 0) const { return static_cast<std::uint8_t>(bytes[at + offset]); }
    std::uint32_t bigEndian(std::size_t offset, std::size_t count) const
    {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value = value << 8 | byte(offset + i);
        return value;
    }
    std::string_view view(std::size_t offset, std::size_t count) const { return bytes.substr(at + offset, count); }
    void skip(std::size_t count) { at += count; }
    ByteReader after(std::size_t count) const
    {
        ByteReader rest = *this;
        rest.skip(count);
        return rest;
    }

private:
    std::string_view bytes;
    std::size_t at = 0;
};

std::optional<ImageHeader> refuse(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

// Every chunk up to IEND lies whole in the file. The decoder reads a chunk
// that runs past the end as if it were there, so a few bytes claiming a
// chunk of two gigabytes keep it busy for seconds.
bool hasWholeChunks(ByteReader reader)
{
    constexpr std::size_t lengthAndType = 8;
    constexpr std::size_t checksum = 4;
    while (reader.has(lengthAndType)) {
        const std::uint32_t length = reader.bigEndian(0, 4);
        const bool last = reader.view(4, 4) == "IEND";
        if (!reader.has(lengthAndType + std::size_t{length} + checksum))
            return false;
        if (last)
            return true;
        reader.skip(lengthAndType + length + checksum);
    }
    return false;
}

// The first chunk of a PNG file is IHDR, the width and height first.
std::optional<ImageHeader> readPng(ByteReader reader, std::string* error)
{
    reader.skip(pngSignature.size());
    if (!reader.has(16) || reader.bigEndian(0, 4) != 13 || reader.view(4, 4) != "IHDR")
        return refuse(error, "PNG file without its header");
    ImageHeader header;
    header.format = ImageFormat::png;
    const std::uint32_t width = reader.bigEndian(8, 4);
    const std::uint32_t height = reader.bigEndian(12, 4);
    header.width = width > ImageHeader::maxSide ? ImageHeader::maxSide + 1 : static_cast<int>(width);
    header.height = height > ImageHeader::maxSide ? ImageHeader::maxSide + 1 : static_cast<int>(height);
    return header;
}

// Frame headers (SOF0 to SOF15 but for DHT, JPG and DAC) hold the size.
bool isFrameHeader(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: TEM, the restart markers and a second SOI; a
// zero after 0xFF is a stuffed byte of data, which the decoder skips too.
bool standsAlone(std::uint8_t marker)
{
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Walks the segments before the first frame header, as the decoder does.
std::optional<ImageHeader> readJpeg(ByteReader reader, std::string* error)
{
    reader.skip(jpegSignature.size());
    for (;;) {
        while (reader.has(1) && reader.byte() != 0xFF)
            reader.skip(1);
        while (reader.has(2) && reader.byte(1) == 0xFF)
            reader.skip(1);
        if (!reader.has(2))
            return refuse(error, "JPEG file cut short before its frame header");
        const std::uint8_t marker = reader.byte(1);
        reader.skip(2);
        if (standsAlone(marker))
            continue;
        if (marker == 0xD9 || marker == 0xDA)
            return refuse(error, "JPEG file without a frame header");
        if (!reader.has(2) || reader.bigEndian(0, 2) < 2)
            return refuse(error, "JPEG file cut short before its frame header");
        const std::uint32_t length = reader.bigEndian(0, 2);
        if (isFrameHeader(marker)) {
            if (length < 8 || !reader.has(7))
                return refuse(error, "JPEG frame header cut short");
            ImageHeader header;
            header.format = ImageFormat::jpeg;
            header.height = static_cast<int>(reader.bigEndian(3, 2));
            header.width = static_cast<int>(reader.bigEndian(5, 2));
            return header;
        }
        if (!reader.has(length))
            return refuse(error, "JPEG file cut short before its frame header");
        reader.skip(length);
    }
}

std::optional<ImageHeader> checkSize(std::optional<ImageHeader> header, std::string* error)
{
    if (!header)
        return header;
    if (header->width < 1 || header->height < 1)
        return refuse(error, "image without pixels");
    if (header->width > ImageHeader::maxSide || header->height > ImageHeader::maxSide)
        return refuse(error, "image larger than " + std::to_string(ImageHeader::maxSide) + " pixels a side");
    return header;
}

}

std::optional<ImageHeader> ImageHeader::read(std::string_view bytes, std::string* error)
{
    const ByteReader reader(bytes);
    if (bytes.substr(0, pngSignature.size()) == pngSignature) {
        std::optional<ImageHeader> header = checkSize(readPng(reader, error), error);
        if (header && !hasWholeChunks(reader.after(pngSignature.size())))
            return refuse(error, "PNG file cut short");
        return header;
    }
    if (bytes.substr(0, jpegSignature.size()) == jpegSignature)
        return checkSize(readJpeg(reader, error), error);
    return refuse(error, "not a PNG or JPEG image");
}

}
