#pragma once

#include "platform/Image.h"

#include <filesystem>

// Writes the pixels as an RGBA PNG for a person to look at (stored, not
// compressed); false when the file cannot be written.
bool savePng(const std::filesystem::path& file, const platform::Image& image);

// Where screenshots for people go: screenshots/ in the build folder (beside
// the test program's folder).
std::filesystem::path screenshotFolder();
