/*
 * Makes a cover box drawn at half size on both axes that reports taking singles.
 */
#include "game/pieces/SingleCoverBox.h"

namespace {

constexpr float singleScale = 0.5f;

}

SingleCoverBox::SingleCoverBox(Engine* engine)
    : CoverBox(engine)
{
    setScaleX(singleScale);
    setScaleY(singleScale);
}

bool SingleCoverBox::takesSingles() const
{
    return true;
}
