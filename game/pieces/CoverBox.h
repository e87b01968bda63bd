#pragma once

#include "game/pieces/BoxBase.h"

// The box of a column in the normal game; it takes full-size items. An item
// may go into a box only when its isSingle equals the box's takesSingles.
class CoverBox : public BoxBase {
public:
    explicit CoverBox(Engine* engine);

    virtual bool takesSingles() const;
};
