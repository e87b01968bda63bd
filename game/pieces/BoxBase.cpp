/*
 * The box keeps its item in step with it: setCover and each move place the item at the box's
 * position plus the coverbox_coverOffset properties. takeCover only clears the pointer.
 */
#include "game/pieces/BoxBase.h"

#include "engine/ResourceManager.h"
#include "game/pieces/RecordHolder.h"

BoxBase::BoxBase(Engine* engine)
    : SpriteContainer(engine)
{
}

RecordHolder* BoxBase::setCover(RecordHolder* holder)
{
    RecordHolder* previous = cover;
    cover = holder;
    // Repositioning in place snaps the new item to the cover offset.
    setPosition(getX(), getY());
    return previous;
}

RecordHolder* BoxBase::takeCover()
{
    RecordHolder* taken = cover;
    cover = nullptr;
    return taken;
}

void BoxBase::setPosition(float x, float y)
{
    SpriteContainer::setPosition(x, y);
    if (!cover)
        return;
    const ResourceManager& resources = ResourceManager::instance();
    cover->setPosition(x + resources.getPropertyFloat("coverbox_coverOffset_x"),
        y + resources.getPropertyFloat("coverbox_coverOffset_y"));
}
