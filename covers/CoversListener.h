#pragma once

#include <cstdint>
#include <string>

// What the covers service asks of the game while it fetches: the loading
// overlay's progress, the player's own list id and a fresh look at a genre's
// covers once they are downloaded. The application implements it; the
// fetches call it on the game's one thread while the loop is blocked.
class CoversListener {
public:
    virtual ~CoversListener() = default;

    // A fetch of `total` covers begins: the progress is 0 of total.
    virtual void startLoadingProgress(int total) = 0;
    // One more cover is done (stored, already cached or skipped); the
    // listener draws a frame, the only drawing while covers load.
    virtual void advanceLoadingProgress() = 0;
    // The current profile's own album list id ("" when it has none).
    virtual std::string customListId() = 0;
    // The covers of a genre folder changed: list them again.
    virtual void rescanCoverCatalogue(const std::string& genre) = 0;
    // Asked after each cover and while a request waits: the listener honours
    // the player's wish to end the game meanwhile. False ends the fetch.
    virtual bool keepFetching() = 0;
    // When the player began to wait for the covers of this fetch, on the
    // game's clock: the fetches of one wait (a Play's own list and rare
    // records) share one time limit from there.
    virtual std::uint32_t waitStartMs() = 0;
};
