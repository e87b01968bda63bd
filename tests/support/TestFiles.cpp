#include "support/TestFiles.h"

#include <algorithm>

namespace {

void putLittleEndian16(std::string& bytes, int value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

}

std::string tgaImage(int width, int height, const std::vector<std::uint32_t>& argb)
{
    std::string bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    putLittleEndian16(bytes, width);
    putLittleEndian16(bytes, height);
    bytes += static_cast<char>(32);
    bytes += static_cast<char>(0x28);
    for (const std::uint32_t pixel : argb) {
        bytes += static_cast<char>(pixel & 0xFF);
        bytes += static_cast<char>((pixel >> 8) & 0xFF);
        bytes += static_cast<char>((pixel >> 16) & 0xFF);
        bytes += static_cast<char>(pixel >> 24);
    }
    return bytes;
}

std::string tgaImage(int width, int height, std::uint32_t fill)
{
    return tgaImage(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, fill));
}

void writeImage(const TempWorkspace& workspace, const std::string& path, int width, int height, std::uint32_t fill)
{
    workspace.writeFile(path, tgaImage(width, height, fill));
}

FontFixture::FontFixture(int advance)
{
    widths.fill(static_cast<std::int8_t>(advance));
}

void FontFixture::write(const TempWorkspace& workspace, const std::string& bitmapPath,
    const std::string& metricsPath) const
{
    const int width = cellWidth * 16;
    const int height = cellHeight * 16;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x00FFFFFF);
    for (int c = 0; c < 256; ++c) {
        const int glyphWidth = std::clamp<int>(widths[c], 0, cellWidth);
        for (int row = 0; row < cellHeight; ++row) {
            for (int column = 0; column < glyphWidth; ++column) {
                const int x = (c % 16) * cellWidth + column;
                const int y = (c / 16) * cellHeight + row;
                pixels[static_cast<std::size_t>(y) * width + x] = 0xFFFFFFFF;
            }
        }
    }
    workspace.writeFile(bitmapPath, tgaImage(width, height, pixels));
    workspace.writeFile(metricsPath, std::string(widths.begin(), widths.end()));
}

std::string spriteFile(const std::vector<int>& frameCounts, int steps)
{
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
