#pragma once

#include <cstdint>
#include <string>

class CoversListener;

// What ends a fetch (a lookup and the pictures of its albums) before it is
// done: its time, counted on the game's clock from when the player began
// to wait (the listener tells), or the player's wish to end the game, which
// the listener is asked about. Time that runs out stops the fetching; the
// game then plays with the covers stored.
class FetchDeadline {
public:
    FetchDeadline(CoversListener& listener, std::uint32_t lengthMs);

    // The time-out of a request within the fetch: what is left of the
    // fetch's time, at most the request's own time-out.
    long requestTimeoutMs(long ownTimeoutMs) const;
    // Asked while a request runs: false once the fetch is to end.
    bool carryOn();
    // std::runtime_error saying why, once the fetch is to end.
    void check();
    // Between albums: std::runtime_error once the game is ending; false
    // once the time has run out (logged the first time).
    bool hasTimeLeft();
    // The time ran out, and the game is not ending.
    bool ranOutOfTime() const;
    // Once: the time ran out and the game plays with what is stored.
    void logOutOfTime();
    std::string outOfTimeMessage() const;

private:
    bool timeIsUp() const;

    CoversListener& listener;
    std::uint32_t start;
    std::uint32_t length;
    bool gameEnding = false;
    bool outOfTimeLogged = false;
};
