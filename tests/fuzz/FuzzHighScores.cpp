// The table of best scores (highscores.sav), read through the bounded
// archive, then read and added to as the high-score screen does.
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "engine/DebugLog.h"
#include "engine/Utilities.h"
#include "state/HighScores.h"
#include "state/SaveStore.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TempWorkspace& workspace = fuzzWorkspace();
    static DebugLog log("fuzz-log.txt");
    workspace.writeFile("xdg/Vintra/highscores.sav", fuzzInput(data, size));
    SaveStore store(getSaveFolder(), log);
    HighScores highScores;
    try {
        store.loadHighScores(highScores);
    } catch (const std::runtime_error&) {
        return 0;
    }
    highScores.insert("Ann", 1200);
    for (std::size_t row = 0; row < highScores.size(); ++row)
        (void)highScores.nameAt(row).size();
    return 0;
}
