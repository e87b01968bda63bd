/*
 * Builds test files in memory: PNG images (truecolour with or without alpha, or palette with
 * transparency), a bitmap font with its width table, and sprite XML. The PNG writer frames each
 * chunk with its length and a CRC-32 over its type and data, and starts each row with a filter
 * byte. It stores the pixel bytes in uncompressed deflate blocks inside a zlib wrapper that ends
 * with an Adler-32 checksum. The file writers save their results through TempWorkspace::writeFile.
 */
#include "support/TestFiles.h"

#include <algorithm>
#include <array>

namespace {

void putLittleEndian16(std::string& bytes, int value)
{
    // Low byte first, as the deflate stored-block header needs.
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void putBigEndian32(std::string& bytes, std::uint32_t value)
{
    // High byte first (shifts 24, 16, 8, 0), as PNG stores its integers.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// Table-driven: screenshots run to megabytes.
std::uint32_t crc32(const std::string& bytes)
{
    // The table is built once, on the first call, as a function-local static.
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
    // Starts with all bits set and inverts the result at the end, as CRC-32 requires.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t adler32(const std::string& bytes)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        // Both sums are kept modulo 65521; e.g. the single byte 'a' (97) gives a = 98 and b = 98,
        // so the result is (98 << 16) | 98.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putChunk(std::string& png, const std::string& type, const std::string& data)
{
    // The length counts only the data; the CRC covers the type and the data together.
    putBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    png += type + data;
    putBigEndian32(png, crc32(type + data));
}

// A zlib stream of stored (uncompressed) blocks.
std::string storedZlib(const std::string& raw)
{
    // A stored block's length field has 16 bits, so one block holds at most 65535 bytes.
    constexpr std::size_t maxBlock = 65535;
    std::string stream{0x78, 0x01};
    std::size_t offset = 0;
    // do-while, so empty input still produces one final, empty block.
    do {
        const std::size_t length = std::min(maxBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        // Block header byte: 1 marks the final block; the type bits stay 0, which means stored.
        stream += static_cast<char>(last ? 1 : 0);
        putLittleEndian16(stream, static_cast<int>(length));
        // NLEN is the ones' complement of LEN; e.g. a length of 5 gives 0xFFFA.
        putLittleEndian16(stream, static_cast<int>(~length & 0xFFFF));
        stream += raw.substr(offset, length);
        offset += length;
    } while (offset < raw.size());
    // Adler-32 of the uncompressed bytes, big-endian, ends the zlib stream.
    putBigEndian32(stream, adler32(raw));
    return stream;
}

}

std::string pngImage(int width, int height, const std::vector<std::uint32_t>& argb, bool withAlpha)
{
    constexpr char rgb = 2;
    constexpr char rgba = 6;
    std::string header;
    putBigEndian32(header, static_cast<std::uint32_t>(width));
    putBigEndian32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, then the colour type, then compression, filter and interlace methods, all 0.
    header += std::string{8, withAlpha ? rgba : rgb, 0, 0, 0};
    std::string raw;
    for (int row = 0; row < height; ++row) {
        // Every scanline starts with filter type 0, so the bytes that follow are the pixels as
        // they are.
        raw += '\0';
        for (int column = 0; column < width; ++column) {
            // argb is row-major and must hold width × height entries.
            const std::uint32_t pixel = argb[static_cast<std::size_t>(row) * width + column];
            // Writes R, G and B from the low three bytes; alpha, when wanted, comes from the top
            // byte.
            raw += static_cast<char>((pixel >> 16) & 0xFF);
            raw += static_cast<char>((pixel >> 8) & 0xFF);
            raw += static_cast<char>(pixel & 0xFF);
            if (withAlpha)
                raw += static_cast<char>(pixel >> 24);
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", "");
    return png;
}

std::string pngPaletteImage(int width, int height, const std::vector<std::uint32_t>& palette,
    const std::vector<std::uint8_t>& indices)
{
    std::string header;
    putBigEndian32(header, static_cast<std::uint32_t>(width));
    putBigEndian32(header, static_cast<std::uint32_t>(height));
    // Colour type 3 is indexed colour, with one index byte per pixel at depth 8.
    header += std::string{8, 3, 0, 0, 0};
    std::string colours;
    std::string alphas;
    for (const std::uint32_t entry : palette) {
        colours += static_cast<char>((entry >> 16) & 0xFF);
        colours += static_cast<char>((entry >> 8) & 0xFF);
        colours += static_cast<char>(entry & 0xFF);
        // The tRNS chunk takes each palette entry's alpha from the top byte of its ARGB value.
        alphas += static_cast<char>(entry >> 24);
    }
    std::string raw;
    for (int row = 0; row < height; ++row) {
        raw += '\0';
        // Indices are row-major, like argb above.
        for (int column = 0; column < width; ++column)
            raw += static_cast<char>(indices[static_cast<std::size_t>(row) * width + column]);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "PLTE", colours);
    putChunk(png, "tRNS", alphas);
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", "");
    return png;
}

std::string pngImage(int width, int height, std::uint32_t fill)
{
    // A uniform image: every pixel is fill.
    return pngImage(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, fill));
}

void writeImage(const TempWorkspace& workspace, const std::string& path, int width, int height, std::uint32_t fill)
{
    workspace.writeFile(path, pngImage(width, height, fill));
}

FontFixture::FontFixture(int advance)
{
    // Every one of the 256 characters starts with the same advance.
    widths.fill(static_cast<std::int8_t>(advance));
}

void FontFixture::write(const TempWorkspace& workspace, const std::string& bitmapPath,
    const std::string& metricsPath) const
{
    // A 16 × 16 grid of cells, one cell per character code.
    const int width = cellWidth * 16;
    const int height = cellHeight * 16;
    // The background is fully transparent white; glyph columns are drawn in opaque white.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x00FFFFFF);
    for (int c = 0; c < 256; ++c) {
        // Negative widths draw nothing and widths beyond the cell are cut to cellWidth.
        const int glyphWidth = std::clamp<int>(widths[c], 0, cellWidth);
        for (int row = 0; row < cellHeight; ++row) {
            for (int column = 0; column < glyphWidth; ++column) {
                // E.g. code 65 falls in cell column 1 of cell row 4.
                const int x = (c % 16) * cellWidth + column;
                const int y = (c / 16) * cellHeight + row;
                pixels[static_cast<std::size_t>(y) * width + x] = 0xFFFFFFFF;
            }
        }
    }
    workspace.writeFile(bitmapPath, pngImage(width, height, pixels));
    // The metrics file holds one signed byte per character, in code order.
    workspace.writeFile(metricsPath, std::string(widths.begin(), widths.end()));
}

std::string spriteFile(const std::vector<int>& frameCounts, int steps)
{
    // Animation N is named animationN, reads file animN, repeats, and lists frame1 through frameK,
    // each with the same steps; e.g. {2} gives animation1 with frame1 and frame2.
    std::string xml = "<?xml version=\"1.0\"?>\n<sprite animations=\"" + std::to_string(frameCounts.size()) + "\">\n";
    for (std::size_t a = 0; a < frameCounts.size(); ++a) {
        const std::string name = "animation" + std::to_string(a + 1);
        xml += "  <" + name + " file=\"anim" + std::to_string(a + 1) + "\" repeat=\"true\" frames=\""
            + std::to_string(frameCounts[a]) + "\">\n";
        for (int f = 1; f <= frameCounts[a]; ++f)
            xml += "    <frame" + std::to_string(f) + " steps=\"" + std::to_string(steps) + "\"/>\n";
        xml += "  </" + name + ">\n";
    }
    return xml + "</sprite>\n";
}
