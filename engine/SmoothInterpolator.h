#pragma once

#include "engine/Interpolator.h"

// The share of the way covered after elapsed of duration, 0 to 1. Exponent 0
// eases in and out (smoothstep); below 0 it starts slowly (t to the power
// -exponent); above 0 it ends slowly (1 - (1 - t) to the power exponent).
float easeCurve(float elapsed, float duration, float exponent);

class SmoothInterpolator : public Interpolator {
public:
    explicit SmoothInterpolator(float easing);

    float interpolate(float from, float to, float elapsed, float duration) const override;

private:
    float easing;
};
