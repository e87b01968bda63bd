#pragma once

#include "engine/SpriteContainer.h"

class RecordHolder;

// A box at the foot of a column: the item standing in it (not owned) moves
// with the box, at the box's cover offset.
class BoxBase : public SpriteContainer {
public:
    explicit BoxBase(Engine* engine);

    // Puts the item in and returns the one that stood there (or null); the
    // caller decides what becomes of it.
    RecordHolder* setCover(RecordHolder* holder);
    // The item, leaving the box empty.
    RecordHolder* takeCover();
    RecordHolder* getCover() const { return cover; }
    bool hasCover() const { return cover != nullptr; }

    void setPosition(float x, float y) override;

private:
    RecordHolder* cover = nullptr;
};
