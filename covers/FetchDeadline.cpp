#include "covers/FetchDeadline.h"

#include "covers/CoversListener.h"
#include "platform/Clock.h"

#include <algorithm>
#include <stdexcept>
#include <string>

FetchDeadline::FetchDeadline(CoversListener& listener, std::uint32_t lengthMs)
    : listener(listener)
    , start(platform::Clock::tickCount())
    , length(lengthMs)
{
}

long FetchDeadline::requestTimeoutMs(long ownTimeoutMs) const
{
    const std::uint32_t elapsed = platform::Clock::tickCount() - start;
    const long left = elapsed < length ? static_cast<long>(length - elapsed) : 1;
    return std::min(ownTimeoutMs, left);
}

bool FetchDeadline::carryOn()
{
    if (!gameEnding && !listener.keepFetching())
        gameEnding = true;
    return !gameEnding && !timeIsUp();
}

void FetchDeadline::check()
{
    if (carryOn())
        return;
    if (gameEnding)
        throw std::runtime_error("The fetch was stopped: the game is ending.");
    throw std::runtime_error("The covers took longer than " + std::to_string(length) + " ms to arrive.");
}

bool FetchDeadline::timeIsUp() const
{
    return platform::Clock::tickCount() - start >= length;
}
