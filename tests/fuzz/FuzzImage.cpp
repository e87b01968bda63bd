// Image files: the texture loader's decoding of whatever a file holds.
#include "FuzzTarget.h"
#include "platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = fuzzInput(data, size);
    std::string error;
    (void)platform::Image::decode(bytes, &error, true);
    return 0;
}
