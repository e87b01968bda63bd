#pragma once

#include "game/pieces/CoverBox.h"

// The half-size box of the singles game; it takes single covers only.
class SingleCoverBox : public CoverBox {
public:
    explicit SingleCoverBox(Engine* engine);

    bool takesSingles() const override;
};
