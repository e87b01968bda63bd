#include "FuzzWorkspace.h"

namespace {

struct FuzzFolder : TempWorkspace {
    FuzzFolder()
    {
        Entries properties;
        for (int stage = 0; stage <= 8; ++stage)
            properties["unlockGoal" + std::to_string(stage)] = std::to_string(stage * 10);
        // The covers service cleans its cache when it is made.
        properties["folder_all_covers"] = "covers\\";
        writeMinimalData(properties);
    }
};

}

TempWorkspace& fuzzWorkspace()
{
    static FuzzFolder workspace;
    return workspace;
}
