/*
 * Builds a record that always seeks a single cover, with no forced kind and no preset cover, then
 * halves its vinyl and label.
 */
#include "game/pieces/Single.h"

#include "engine/Hoverable.h"

namespace {

constexpr float singleScale = 0.5f;

}

Single::Single(int level, Engine* engine, const std::list<RecordHolder*>& poolHolders,
    const std::list<Record*>& fallingRecords, bool allowRogue)
    : Record(level, engine, poolHolders, fallingRecords, allowRogue, true, false, false, false, nullptr)
{
    getVinyl()->setScale(singleScale);
    // The base constructor always makes a label, so it exists here.
    getLabelSprite()->setScale(singleScale);
}

bool Single::isSingle() const
{
    return true;
}
