/*
 * Creates the speaker sprite from its key and sets its depth from the z_speaker property.
 */
#include "game/pieces/Speaker.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

Speaker::Speaker(Engine* engine)
    : SpriteContainer(engine)
{
    mainSprite = engine->addSpriteByKey("speaker");
    mainSprite->setZ(propertyInt("z_speaker"));
}
