#include "FuzzWorkspace.h"

TempWorkspace& fuzzWorkspace()
{
    static TempWorkspace workspace;
    static const bool written = [] {
        TempWorkspace::Entries goals;
        for (int stage = 0; stage <= 8; ++stage)
            goals["unlockGoal" + std::to_string(stage)] = std::to_string(stage * 10);
        workspace.writeMinimalData(goals);
        return true;
    }();
    (void)written;
    return workspace;
}
