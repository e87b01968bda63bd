// A profile's inventory (NAME_inventory.sav), read through the bounded
// archive, and the unlock stage its collection gives.
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "state/Inventory.h"
#include "state/SaveStore.h"
#include "engine/DebugLog.h"
#include "engine/Utilities.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TempWorkspace& workspace = fuzzWorkspace();
    static DebugLog log("fuzz-log.txt");
    workspace.writeFile("xdg/Vintra/Ann_inventory.sav", fuzzInput(data, size));
    SaveStore store(getSaveFolder(), log);
    Inventory inventory;
    try {
        store.loadInventory(inventory, "Ann");
        (void)inventory.listCovers("all");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
