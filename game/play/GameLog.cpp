/*
 * Each log call builds one block of text, and append opens the file in append mode for that single
 * write, so no file stays open between calls. The constructor makes the folder and sets the path
 * only if logging is enabled at that moment. With an empty path, every later append does nothing.
 * logGameOver measures from the startTicks that logGameStart set, so without a logged start it
 * counts from zero.
 */
#include "game/play/GameLog.h"

#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "platform/Clock.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {

constexpr int secondsPerMinute = 60;
constexpr std::uint32_t millisecondsPerSecond = 1000;

std::string logFolder()
{
    return getSaveFolder() + "gamelogs";
}

}

GameLog::GameLog(const std::string& player)
    : player(player)
{
    if (!isEnabled())
        return;
    std::error_code error;
    // With an error code, create_directories does not throw. A failure shows up in the directory
    // check that follows, and that check is what throws.
    std::filesystem::create_directories(logFolder(), error);
    if (!std::filesystem::is_directory(logFolder(), error))
        throw std::runtime_error("Unable to create save folder.");
    path = logFolder() + "/gamelog_" + player + ".txt";
}

bool GameLog::isEnabled() const
{
    if (propertyInt("enable_playtest_logging") == 1)
        return true;
    // The name test is a case-sensitive substring search: "myPLAYTEST2" qualifies, "playtest" does
    // not.
    return player.find("PLAYTEST") != std::string::npos;
}

void GameLog::logGameStart()
{
    // The date is the calendar's; the game's length is measured on the
    // game's own clock.
    startTicks = platform::Clock::tickCount();
    const std::time_t now = std::time(nullptr);
    append("\n====NEW GAME====\nPlayer: " + player + "\nDate: " + std::ctime(&now) + "\n");
}

void GameLog::logLevel(const LevelStats& stats, int level, int score, int total)
{
    append("===================\nLevel: " + std::to_string(level) + "\nScore: " + std::to_string(score)
        + "\nTime: " + formatTime(stats.seconds) + "\nBroken: " + std::to_string(stats.broken)
        + "\nTotal: " + std::to_string(total) + "\n");
}

void GameLog::logGameOver()
{
    // Milliseconds on the game clock are cut to whole seconds: 125900 ms gives 125.
    const auto played = static_cast<int>((platform::Clock::tickCount() - startTicks) / millisecondsPerSecond);
    append("====GAME OVER====\nTotal Time: " + formatTime(played) + "\n====================\n");
}

std::string GameLog::formatTime(int seconds)
{
    const int minutes = seconds / secondsPerMinute;
    const int rest = seconds % secondsPerMinute;
    // Seconds under ten get a leading zero: 125 gives "2:05" and 600 gives "10:00".
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// Write failures are ignored: the log is for play testers, the game goes on.
void GameLog::append(const std::string& lines) const
{
    if (!isEnabled() || path.empty())
        return;
    std::ofstream file(path, std::ios::out | std::ios::app);
    file << lines << std::flush;
}
