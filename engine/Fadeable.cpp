/*
 * Steps a colour toward a target colour, one step per call. fade or fadeTo store the target, the
 * speed and the callback. Each stepFade reads the colour through getColour, moves each 8-bit
 * channel with moveToward and writes the result through setColour. Once all four channels arrive,
 * the speed drops to 0, which stops later steps. A true result tells the caller to call
 * runCallback.
 */
#include "engine/Fadeable.h"

#include "engine/Growable.h"

#include <utility>

namespace {

// Gives the 8-bit channel at shift: 24 alpha, 16 red, 8 green, 0 blue; for 0x80FF0000 with shift
// 24 that is 0x80, so 128.
int channelOf(std::uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

}

Fadeable::Fadeable()
    : targetColour(0xFFFFFFFF)
    , speed(0)
    , slow(false)
    , slowCounter(0)
{
}

void Fadeable::fadeTo(std::uint32_t argb, float speed)
{
    fade(argb, speed, {});
}

void Fadeable::fade(std::uint32_t argb, float speed, std::function<void()> callback)
{
    targetColour = argb;
    this->speed = speed;
    this->callback = std::move(callback);
}

bool Fadeable::stepFade()
{
    // Speed 0 means no fade is under way, also after arrival; a negative speed is handled the same
    // way.
    if (speed <= 0)
        return false;
    if (slow) {
        // The counter runs 1, 2, 3, 0, so only the step that wraps it back to 0 goes on.
        ++slowCounter;
        if (slowCounter > 3)
            slowCounter = 0;
        if (slowCounter > 0)
            return false;
    }

    const std::uint32_t colour = getColour();
    int alpha = channelOf(colour, 24);
    int red = channelOf(colour, 16);
    int green = channelOf(colour, 8);
    int blue = channelOf(colour, 0);
    const bool redArrived = stepToward(red, channelOf(targetColour, 16));
    const bool greenArrived = stepToward(green, channelOf(targetColour, 8));
    const bool blueArrived = stepToward(blue, channelOf(targetColour, 0));
    const bool alphaArrived = stepToward(alpha, channelOf(targetColour, 24));
    setColour(static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(red) << 16
        | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue));

    // Channels that have already arrived are stepped again but stay on their target, because
    // moveToward leaves an equal value alone.
    if (!(redArrived && greenArrived && blueArrived && alphaArrived))
        return false;
    speed = 0;
    return static_cast<bool>(callback);
}

bool Fadeable::stepToward(int& channel, int target) const
{
    return moveToward(channel, target, speed);
}

void Fadeable::runCallback()
{
    // A copy, so the callback may start the next fade (and replace the stored
    // one) while it runs.
    const std::function<void()> pending = callback;
    if (pending)
        pending();
}

void Fadeable::setSlowFade(bool slow)
{
    this->slow = slow;
}
