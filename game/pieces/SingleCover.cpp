#include "game/pieces/SingleCover.h"

#include "engine/Sprite.h"

namespace {

constexpr float singleScale = 0.5f;

}

SingleCover::SingleCover(Engine* engine, const std::vector<Crate*>* crates, bool noRare)
    : Cover(engine, crates, nullptr, false, "", noRare)
{
    getSprite()->setScale(singleScale);
    getGenreIcon()->getSprite()->setScale(singleScale);
    // The icon sits on the corner of the smaller picture.
    setPosition(getX(), getY());
}

bool SingleCover::isSingle() const
{
    return true;
}
