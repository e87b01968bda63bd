#pragma once

#include "engine/SpriteContainer.h"

#include <string>

// A twinkling star of the menus: after a random pause it dims over half a
// period, stays dark for the other half and lights up again.
class Star : public SpriteContainer {
public:
    Star(Engine* engine, const std::string& imageKey, float period);

    void update(float elapsed);

private:
    float randomPause() const;

    float phase = 0;
    float period;
    float pause;
};
