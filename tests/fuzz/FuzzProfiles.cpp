// The profile list (profiles.sav), read through the bounded archive.
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "state/Profiles.h"
#include "state/SaveStore.h"
#include "engine/DebugLog.h"
#include "engine/Utilities.h"

#include <stdexcept>

// Static so that one log serves every input of the run and is handed to each new save store.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TempWorkspace& workspace = fuzzWorkspace();
    static DebugLog log("fuzz-log.txt");
    workspace.writeFile("xdg/Vintra/profiles.sav", fuzzInput(data, size));
    SaveStore store(getSaveFolder(), log);
    Profiles profiles;
    try {
        // A refused file throws std::runtime_error, which counts as surviving; any other exception
        // ends the run.
        store.loadProfiles(profiles);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
