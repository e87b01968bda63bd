#pragma once

#include "engine/EngineOwned.h"

#include <array>

class Engine;
class Sprite;

// Five coloured bars that light in running patterns: a bar is lit while its
// countdown lies between 0 and the base time. Once activated the set runs
// its four patterns every five seconds; a flash of all bars holds off the
// patterns until it is over.
class LightBars {
public:
    static constexpr int barCount = 5;

    explicit LightBars(Engine* engine);
    LightBars(const LightBars&) = delete;
    LightBars& operator=(const LightBars&) = delete;

    void setPosition(float x, float y);
    void setZ(int z);
    void hideAll();
    void reset();
    void activate();

    void rampUp();
    void rampDown();
    void peak();
    void closeIn(float delay);
    // Every bar flashes together, times in all.
    void setAll(int times);

    void update(float elapsed);

    const Sprite* bar(int index) const { return bars[static_cast<std::size_t>(index)].get(); }

private:
    // A pattern of countdowns, each a multiple of the base time plus a delay.
    void startPattern(const std::array<float, barCount>& multiples, float delay = 0);
    void runCycle(float before, float after);

    std::array<EngineOwned<Sprite>, barCount> bars;
    std::array<float, barCount> countdowns{};
    int holdCount = 0;
    bool active = false;
    float cycleTime = 0;
    float base = 200;
};
