#pragma once

#include <optional>
#include <string>

// Looks at a downloaded JPEG before anything decodes it.

struct JpegSize {
    int width = 0;
    int height = 0;
};

// The size in the first frame header; none when the bytes are no JPEG or
// end before a frame header.
[[nodiscard]] std::optional<JpegSize> jpegFrameSize(const std::string& bytes);

// The bytes end with the end-of-image marker: a file cut short does not.
bool jpegEndsComplete(const std::string& bytes);
