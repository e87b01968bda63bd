/*
 * Makes the turntable's hover sprite at the covers' lowest depth, with a halo drawn above
 * everything, and hides that halo whenever the turntable is hidden.
 */
#include "game/pieces/Turntable.h"

#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"

namespace {

constexpr int haloZ = 10001;

}

Turntable::Turntable(Engine* engine)
    : RecordHolder(engine)
{
    mainSprite = engine->addSpriteByKey("turntable", true);
    mainSprite->setZ(propertyInt("z_cover_min"));
    static_cast<Hoverable*>(mainSprite)->addHalo("turntable_halo")->setZ(haloZ);
}

bool Turntable::isTurntable() const
{
    return true;
}

void Turntable::hide()
{
    RecordHolder::hide();
    static_cast<Hoverable*>(mainSprite)->hideHalo();
}
