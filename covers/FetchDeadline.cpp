/*
 * Tracks when a fetch must stop: a fixed length on the game's tick clock, counted from the
 * listener's wait start. carryOn alone asks the listener and latches gameEnding once it declines.
 * check throws for either cause; hasTimeLeft throws for the game's end but returns false when time
 * runs out.
 */
#include "covers/FetchDeadline.h"

#include "covers/CoversListener.h"
#include "engine/DebugLog.h"
#include "platform/Clock.h"

#include <algorithm>
#include <stdexcept>

namespace {

const char* const gameEndingMessage = "The fetch was stopped: the game is ending.";

}

FetchDeadline::FetchDeadline(CoversListener& listener, std::uint32_t lengthMs)
    : listener(listener)
    , start(listener.waitStartMs())
    , length(lengthMs)
{
}

long FetchDeadline::requestTimeoutMs(long ownTimeoutMs) const
{
    // Unsigned subtraction survives a wrap of the tick counter: start 0xFFFFFF00 and tick 0x100
    // give 0x200.
    const std::uint32_t elapsed = platform::Clock::tickCount() - start;
    // Never 0 once time is up; length 5000, elapsed 4200 and own 3000 give min(3000, 800) = 800.
    const long left = elapsed < length ? static_cast<long>(length - elapsed) : 1;
    return std::min(ownTimeoutMs, left);
}

bool FetchDeadline::carryOn()
{
    // Once latched, the listener is not asked again.
    if (!gameEnding && !listener.keepFetching())
        gameEnding = true;
    return !gameEnding && !timeIsUp();
}

void FetchDeadline::check()
{
    if (carryOn())
        return;
    if (gameEnding)
        throw std::runtime_error(gameEndingMessage);
    throw std::runtime_error(outOfTimeMessage());
}

bool FetchDeadline::hasTimeLeft()
{
    if (carryOn())
        return true;
    if (gameEnding)
        throw std::runtime_error(gameEndingMessage);
    logOutOfTime();
    return false;
}

void FetchDeadline::logOutOfTime()
{
    if (!outOfTimeLogged)
        mainLog().writeString(outOfTimeMessage() + " Nothing more is fetched; the game plays with the covers stored.");
    // Set after the first call, so later calls log nothing.
    outOfTimeLogged = true;
}

bool FetchDeadline::ranOutOfTime() const
{
    return !gameEnding && timeIsUp();
}

std::string FetchDeadline::outOfTimeMessage() const
{
    return "The covers took longer than " + std::to_string(length) + " ms to arrive.";
}

bool FetchDeadline::timeIsUp() const
{
    return platform::Clock::tickCount() - start >= length;
}
