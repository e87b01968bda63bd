#pragma once

#include <cstdint>
#include <functional>

// Something with an ARGB colour that can fade toward a target colour, one step
// per tick of the engine's fade pass.
class Fadeable {
public:
    Fadeable();

    virtual void fadeTo(std::uint32_t argb, float speed);
    // Replaces any fade under way; its callback is dropped, not called.
    virtual void fade(std::uint32_t argb, float speed, std::function<void()> callback);
    virtual std::uint32_t getColour() const = 0;
    virtual void setColour(std::uint32_t argb) = 0;

    // One fade step; true when the fade ended with a callback waiting.
    bool stepFade();
    // Moves one channel toward its target by the speed, truncating; true on
    // arrival (the channel then holds the target). Below speed 1 an upward
    // fade never moves.
    bool stepToward(int& channel, int target) const;
    void runCallback();

    // A slow fade moves on every fourth step only.
    void setSlowFade(bool slow);

protected:
    // Registries only point at fadeables; their owners delete them.
    ~Fadeable() = default;

private:
    std::uint32_t targetColour;
    float speed;
    std::function<void()> callback;
    bool slow;
    int slowCounter;
};
