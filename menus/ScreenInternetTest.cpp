/*
 * Shows two sprites at the origin, the background at z 0 and the message at z 1, and removes both
 * on destruction. It overrides no input handler.
 */
#include "menus/ScreenInternetTest.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"

ScreenInternetTest::ScreenInternetTest(ScreenHost* application, Engine* engine, PlayerState* player)
    : Screen(application, engine, player)
    , background(engine->addSpriteByKey("internetTestBackground"))
    , message(engine->addSpriteByKey("internetTest"))
{
    background->setZ(0);
    background->setPosition(0, 0);
    message->setZ(1);
    message->setPosition(0, 0);
}

ScreenInternetTest::~ScreenInternetTest()
{
    engine->removeSprite(message);
    engine->removeSprite(background);
}
