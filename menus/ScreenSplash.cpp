#include "menus/ScreenSplash.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "shell/ScreenHost.h"

ScreenSplash::ScreenSplash(ScreenHost* application, Engine* engine, PlayerState* player)
    : Screen(application, engine, player)
{
    screenSprite = engine->addSpriteByKey("splash");
    screenSprite->setZ(ResourceManager::instance().getPropertyInt("z_background"));
    screenSprite->setPosition(0, 0);
}

ScreenSplash::~ScreenSplash()
{
    engine->removeSprite(screenSprite);
}

void ScreenSplash::show()
{
    Screen::show();
    screenSprite->show();
}

void ScreenSplash::hide()
{
    Screen::hide();
    screenSprite->hide();
}

bool ScreenSplash::onMouseDown()
{
    application->startPlaying();
    return true;
}

int ScreenSplash::onKey(int code)
{
    if (code != ' ' && code != '\r')
        return 0;
    application->startPlaying();
    return 1;
}
