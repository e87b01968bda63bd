/*
 * Builds a column box from the coverBox sprite at the z_coverBox depth; the box turns down single
 * items.
 */
#include "game/pieces/CoverBox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

CoverBox::CoverBox(Engine* engine)
    : BoxBase(engine)
{
    mainSprite = engine->addSpriteByKey("coverBox");
    mainSprite->setZ(propertyInt("z_coverBox"));
}

bool CoverBox::takesSingles() const
{
    return false;
}
