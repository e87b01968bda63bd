#pragma once

#include "game/pieces/Cover.h"

// A half-size cover of the singles game; it takes singles only.
class SingleCover : public Cover {
public:
    SingleCover(Engine* engine, const std::vector<Crate*>* crates);

    bool isSingle() const override;
};
