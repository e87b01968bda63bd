#pragma once

#include "game/pieces/Cover.h"

// A half-size cover of the singles game; it takes singles only.
class SingleCover : public Cover {
public:
    // Never rare with noRare.
    SingleCover(Engine* engine, const std::vector<Crate*>* crates, bool noRare);

    bool isSingle() const override;
};
