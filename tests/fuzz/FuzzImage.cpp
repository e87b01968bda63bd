// Image files: the texture loader's decoding of whatever a file holds, and
// the covers service's decoding and shrinking of whatever a server sends.
#include "FuzzTarget.h"
#include "covers/CoverImage.h"
#include "platform/Image.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = fuzzInput(data, size);
    std::string error;
    (void)platform::Image::decode(bytes, &error, true);
    try {
        CoverImage cover = CoverImage::fromJpeg(bytes, "fuzzed picture");
        cover.shrinkToCover();
    } catch (const std::runtime_error&) {
        // Refused, with everything it took given back.
    }
    return 0;
}
