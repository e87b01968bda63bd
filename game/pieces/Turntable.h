#pragma once

#include "game/pieces/RecordHolder.h"

// Catches any record in a box, then goes onto the stereo and raises the
// score multiplier.
class Turntable : public RecordHolder {
public:
    explicit Turntable(Engine* engine);

    bool isTurntable() const override;
    void hide() override;
};
