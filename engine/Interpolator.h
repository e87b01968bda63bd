#pragma once

// Gives the value between from and to after elapsed of duration milliseconds.
class Interpolator {
public:
    virtual ~Interpolator() = default;
    virtual float interpolate(float from, float to, float elapsed, float duration) const = 0;
};
