#pragma once

#include "support/TempWorkspace.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Small files the engine reads, made by the tests themselves.

// An uncompressed 32-bit TGA image, top row first.
std::string tgaImage(int width, int height, const std::vector<std::uint32_t>& argb);
std::string tgaImage(int width, int height, std::uint32_t fill);
void writeImage(const TempWorkspace& workspace, const std::string& path, int width, int height, std::uint32_t fill);
// A PNG image (uncompressed), for the files the game names with a fixed
// ".png" path (a TGA is only recognised by its extension) and for
// screenshots.
std::string pngImage(int width, int height, const std::vector<std::uint32_t>& argb);
std::string pngImage(int width, int height, std::uint32_t fill);
// A PNG image of palette indices; the palette's alphas go into its
// transparency chunk.
std::string pngPaletteImage(int width, int height, const std::vector<std::uint32_t>& palette,
    const std::vector<std::uint8_t>& indices);

// A bitmap font: a 16 by 16 grid of cells, each glyph an opaque white block
// over the left part of its cell as wide as its advance, the rest
// transparent; and the 256-byte width table.
struct FontFixture {
    int cellWidth = 8;
    int cellHeight = 8;
    std::array<std::int8_t, 256> widths;

    explicit FontFixture(int advance = 8);
    void write(const TempWorkspace& workspace, const std::string& bitmapPath, const std::string& metricsPath) const;
};

// A sprite file: animations of the given frame counts, every frame shown for
// `steps` ticks, repeating.
std::string spriteFile(const std::vector<int>& frameCounts, int steps = 1);
