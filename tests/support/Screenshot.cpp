/*
 * Saves an image as PNG through the tests' PNG encoder, and chooses the folder where screenshots
 * go.
 */
#include "support/Screenshot.h"

#include "support/TestFiles.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

bool savePng(const std::filesystem::path& file, const platform::Image& image)
{
    // Copies width × height ARGB words from the image's pixel buffer, row by row.
    const std::vector<std::uint32_t> argb(image.data(),
        image.data() + static_cast<std::size_t>(image.width()) * image.height());
    const std::string png = pngImage(image.width(), image.height(), argb);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // The stream's state reports a failure to open or to write.
    return static_cast<bool>(out);
}

std::filesystem::path screenshotFolder()
{
    std::error_code error;
    // /proc/self/exe resolves to the test program; the two parent_path calls step up past its
    // folder. When the link cannot be read, the temporary folder is used instead.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::temp_directory_path() / "screenshots";
    return program.parent_path().parent_path() / "screenshots";
}
