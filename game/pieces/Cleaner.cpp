/*
 * A Cleaner builds its sprite, plain or platinum, at the lowest cover layer. It answers the
 * holder's type queries with fixed values.
 */
#include "game/pieces/Cleaner.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

Cleaner::Cleaner(Engine* engine, bool platinum)
    : RecordHolder(engine)
    , platinum(platinum)
{
    mainSprite = engine->addSpriteByKey(platinum ? "cleanerPlatinum" : "cleaner");
    mainSprite->setZ(propertyInt("z_cover_min"));
}

bool Cleaner::isCleaner() const
{
    return true;
}

bool Cleaner::isPlatinum() const
{
    return platinum;
}
