#pragma once

#include <cstdint>
#include <string>

// JPEG files made by the tests themselves (through libjpeg): a gradient
// over a base colour, so that a resize has something to average.
// `components` is 1 (grey), 3 (RGB) or 4 (CMYK, stored inverted as Adobe
// writes it).
std::string jpegImage(int width, int height, std::uint32_t rgb = 0x3080C0, int components = 3);

// The same bytes with another size written into the frame header: a small
// file that claims to be a huge picture.
std::string withFrameSize(std::string jpeg, int width, int height);
