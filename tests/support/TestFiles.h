#pragma once

#include "support/TempWorkspace.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Small files the engine reads, made by the tests themselves.

// A PNG image (uncompressed), top row first: 8-bit RGBA, or RGB without
// the alpha channel.
std::string pngImage(int width, int height, const std::vector<std::uint32_t>& argb, bool withAlpha = true);
std::string pngImage(int width, int height, std::uint32_t fill);
void writeImage(const TempWorkspace& workspace, const std::string& path, int width, int height, std::uint32_t fill);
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
