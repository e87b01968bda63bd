/*
 * Maps elapsed time to the covered fraction of a motion through easeCurve, and SmoothInterpolator
 * scales that fraction between two values.
 */
#include "engine/SmoothInterpolator.h"

#include <algorithm>
#include <cmath>

float easeCurve(float elapsed, float duration, float exponent)
{
    // A motion without duration is over at once (and 0 / 0 must not reach the curve).
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    if (exponent == 0)
        return 3 * t * t - 2 * t * t * t;
    if (exponent < 0)
        return std::pow(t, -exponent);
    // With exponent 2 at t = 0.5 this gives 1 - 0.25 = 0.75: three quarters of the way at half
    // time.
    return 1 - std::pow(1 - t, exponent);
}

SmoothInterpolator::SmoothInterpolator(float easing)
    : easing(easing)
{
}

float SmoothInterpolator::interpolate(float from, float to, float elapsed, float duration) const
{
    if (duration == 0)
        return to;
    return from + easeCurve(std::min(elapsed, duration), duration, easing) * (to - from);
}
