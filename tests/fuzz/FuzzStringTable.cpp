// The string table of the current language (data/english/strings.txt).
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "engine/ResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzWorkspace().writeStrings(fuzzInput(data, size));
    ResourceManager::destroyInstance();
    (void)ResourceManager::instance().getString("greeting");
    return 0;
}
