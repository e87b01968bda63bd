#pragma once

#include "game/play/LevelStats.h"

// Where the level stands: its number and mode, whether it runs, whether its
// records move, whether it is complete and whether the game is over, and
// its statistics. The playing screen owns it; its parts read and set it.
struct LevelState {
    static constexpr int singlesMode = 3;

    int number = 1;
    // 0 the normal game; 3 the bonus level of singles; 1 and 2 mix.
    int mode = 0;
    // Only a running level is checked for its end and makes new records.
    bool running = false;
    // Records move and may be clicked: off during the intro, the rare
    // catch's overlay, the score card and after the game's end.
    bool playing = true;
    // Every crate is full: no more records or items are made.
    bool complete = false;
    bool gameOver = false;
    LevelStats stats;

    bool isSinglesLevel() const { return mode == singlesMode; }
};
