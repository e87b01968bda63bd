#pragma once

#include "engine/SpriteContainer.h"

// One of the stereo's two speakers.
class Speaker : public SpriteContainer {
public:
    explicit Speaker(Engine* engine);
};
