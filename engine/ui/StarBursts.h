#pragma once

#include "engine/PendingTimers.h"

#include <cstddef>
#include <vector>

class Engine;
class Sprite;

// The bursts of stars one owner starts: count stars scattered over a box
// centred on (x, y); each waits a random moment, fades in, fades out and is
// given back to the engine. The stars still waiting or twinkling go when
// the owner clears them, and with the owner. Made under the owner's
// timers, the waits are held with them.
class StarBursts {
public:
    explicit StarBursts(Engine& engine);
    explicit StarBursts(PendingTimers& ownerTimers);
    ~StarBursts();
    StarBursts(const StarBursts&) = delete;
    StarBursts& operator=(const StarBursts&) = delete;

    // Nothing for a count below 1.
    void burst(float x, float y, float width, float height, int count);
    void clear();
    std::size_t starCount() const { return stars.size(); }

private:
    void burstOne(float x, float y, int halfWidth, int halfHeight);
    void remove(Sprite* star);

    Engine* engine;
    PendingTimers waits;
    std::vector<Sprite*> stars;
};
