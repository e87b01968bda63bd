#include "support/Screenshot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t largestStoredBlock = 65535;

std::uint32_t crc32(const std::string& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::string& bytes)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        a = (a + static_cast<unsigned char>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBigEndian32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

void putChunk(std::string& png, const std::string& type, const std::string& data)
{
    putBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    png += typed;
    putBigEndian32(png, crc32(typed));
}

// Every row: filter 0, then red, green, blue and alpha of each pixel.
std::string scanlines(const platform::Image& image)
{
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        rows += '\0';
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t argb = image.pixel(x, y);
            for (const int shift : {16, 8, 0, 24})
                rows += static_cast<char>((argb >> shift) & 0xFF);
        }
    }
    return rows;
}

std::string storedZlib(const std::string& raw)
{
    std::string stream{'\x78', '\x01'};
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(largestStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        stream += static_cast<char>(last ? 1 : 0);
        for (const std::size_t value : {length, length ^ 0xFFFF}) {
            stream += static_cast<char>(value & 0xFF);
            stream += static_cast<char>((value >> 8) & 0xFF);
        }
        stream += raw.substr(offset, length);
        offset += length;
    } while (offset < raw.size());
    putBigEndian32(stream, adler32(raw));
    return stream;
}

}

bool savePng(const std::filesystem::path& file, const platform::Image& image)
{
    std::string header;
    putBigEndian32(header, static_cast<std::uint32_t>(image.width()));
    putBigEndian32(header, static_cast<std::uint32_t>(image.height()));
    header += std::string{8, 6, 0, 0, 0};

    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(scanlines(image)));
    putChunk(png, "IEND", "");

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

std::filesystem::path screenshotFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::temp_directory_path() / "screenshots";
    return program.parent_path().parent_path() / "screenshots";
}
