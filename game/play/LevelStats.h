#pragma once

// A level's statistics for the score card and the play-test log, cleared at
// each level's start.
struct LevelStats {
    // Plain covers filed (neither gold nor platinum).
    int plainFiled = 0;
    int goldFiled = 0;
    // Platinum records filed, and rare covers.
    int platinumFiled = 0;
    // Kept for the score card's layout; the playing screen never changes it.
    int unused = 0;
    // Shatters of records that were not scratched.
    int broken = 0;
    int seconds = 0;
};
