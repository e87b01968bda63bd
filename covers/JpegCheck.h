#pragma once

#include <string>

// Looks at a downloaded JPEG before anything decodes it.

// std::runtime_error naming the image unless the bytes are a JPEG whose
// header the image reader takes (whole, with sides from 1 to
// platform::ImageHeader::maxSide).
void checkJpegHeader(const std::string& bytes, const std::string& name);

// The bytes end with the end-of-image marker, or with it and zero bytes of
// padding after it: a file cut short does not. (Whether what comes before
// the marker is whole, only the decoder tells.)
bool jpegEndsComplete(const std::string& bytes);
