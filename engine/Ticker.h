#pragma once

// A marquee as the engine's marquee pass sees it: one step of its typing
// per tick. Its owner deletes it; it leaves the pass before it goes.
class Ticker {
public:
    virtual void tick() = 0;

protected:
    ~Ticker() = default;
};
