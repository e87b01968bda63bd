#pragma once

#include "game/play/LevelStats.h"

#include <cstdint>
#include <ctime>
#include <string>

// The play testers' log of every game of one profile: its start, each
// level's score, time and broken records, and its end, appended to
// gamelogs/gamelog_<player>.txt in the save folder. Written only when
// enable_playtest_logging is 1 or the player's name holds "PLAYTEST".
class GameLog {
public:
    // Throws std::runtime_error "Unable to create save folder." when the
    // log's folder can neither be made nor found.
    explicit GameLog(const std::string& player);

    bool isEnabled() const;
    void logGameStart();
    void logLevel(const LevelStats& stats, int level, int score, int total);
    void logGameOver();
    // m:ss
    static std::string formatTime(int seconds);

    const std::string& getPath() const { return path; }

private:
    void append(const std::string& lines) const;

    std::string path;
    std::string player;
    std::uint32_t startTicks = 0;
};
