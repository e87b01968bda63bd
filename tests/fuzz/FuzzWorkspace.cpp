#include "FuzzWorkspace.h"

namespace {

struct FuzzFolder : TempWorkspace {
    FuzzFolder()
    {
        Entries unlockGoals;
        for (int stage = 0; stage <= 8; ++stage)
            unlockGoals["unlockGoal" + std::to_string(stage)] = std::to_string(stage * 10);
        writeMinimalData(unlockGoals);
    }
};

}

TempWorkspace& fuzzWorkspace()
{
    static FuzzFolder workspace;
    return workspace;
}
