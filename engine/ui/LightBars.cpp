/*
 * Flashes five bar sprites, each from its own countdown. Update subtracts the elapsed time; a bar
 * shows while its countdown is between 0 and base and hides at or below 0, so each bar stays lit
 * for base. Patterns set countdowns to a multiple of base plus a delay: with base 200, rampUp
 * lights bar 0 from 0 to 200 and bar 4 from 240 to 440. When active, a 5000-long cycle starts
 * patterns as it counts down past its marks.
 */
#include "engine/ui/LightBars.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

namespace {

const std::array<const char*, LightBars::barCount> barKeys = {
    "lightBar_yellow", "lightBar_blue", "lightBar_pink", "lightBar_blue", "lightBar_yellow"};
constexpr float idleBase = 200;
constexpr float activeBase = 500;
constexpr float cycleLength = 5000;
constexpr float flashGap = 150;

// The moment the cycle time passes a mark, from above to at or below.
bool passes(float before, float after, float mark)
{
    return before > mark && after <= mark;
}

}

LightBars::LightBars(Engine* engine)
{
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i] = engineOwned(engine, engine->addSpriteByKey(barKeys[i]));
        bars[i]->hide();
    }
    rampUp();
}

void LightBars::setPosition(float x, float y)
{
    const auto spacing = propertyIntAsFloat("lightBarSpacing_x");
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i]->setPosition(x + static_cast<float>(i) * spacing, y);
}

void LightBars::setZ(int z)
{
    for (auto& bar : bars)
        bar->setZ(z);
}

void LightBars::hideAll()
{
    for (auto& bar : bars)
        bar->hide();
}

void LightBars::reset()
{
    active = false;
    // The countdowns are left as they are, so a running pattern finishes.
    base = idleBase;
}

void LightBars::activate()
{
    active = true;
    cycleTime = cycleLength;
    base = activeBase;
    peak();
}

void LightBars::startPattern(const std::array<float, barCount>& multiples, float delay)
{
    // While setAll's flashes remain, new patterns are ignored.
    if (holdCount > 0)
        return;
    for (std::size_t i = 0; i < countdowns.size(); ++i)
        countdowns[i] = multiples[i] * base + delay;
}

void LightBars::rampUp()
{
    startPattern({1.0f, 1.3f, 1.6f, 1.9f, 2.2f});
}

void LightBars::rampDown()
{
    startPattern({2.2f, 1.9f, 1.6f, 1.3f, 1.0f});
}

void LightBars::peak()
{
    startPattern({1.6f, 1.3f, 1.0f, 1.3f, 1.6f});
}

void LightBars::closeIn(float delay)
{
    startPattern({1.0f, 1.3f, 1.6f, 1.3f, 1.0f}, delay);
}

void LightBars::setAll(int times)
{
    countdowns.fill(base);
    // All bars flash together times times: for 3, holdCount 2 refills the countdowns twice, each
    // refill leaving the bars dark for a 150 gap.
    holdCount = times - 1;
}

void LightBars::update(float elapsed)
{
    for (std::size_t i = 0; i < bars.size(); ++i) {
        countdowns[i] -= elapsed;
        if (countdowns[i] > 0 && countdowns[i] < base) {
            bars[i]->show();
        } else if (countdowns[i] <= 0) {
            bars[i]->hide();
            // Only the last bar's expiry refills the countdowns, after the other bars were hidden
            // in the same pass.
            if (i == bars.size() - 1 && holdCount > 0) {
                --holdCount;
                countdowns.fill(base + flashGap);
            }
        }
    }
    if (!active)
        return;
    const float before = cycleTime;
    cycleTime -= elapsed;
    runCycle(before, cycleTime);
}

void LightBars::runCycle(float before, float after)
{
    // If one update skips past several marks, each one fires in this order and the last pattern
    // started is the one that stays.
    if (passes(before, after, 2500))
        closeIn(0);
    if (passes(before, after, 1250))
        rampUp();
    if (passes(before, after, 3750))
        rampDown();
    if (passes(before, after, 0)) {
        // Reset to the full length, dropping any overshoot past 0.
        cycleTime = cycleLength;
        base = activeBase;
        peak();
    }
}
