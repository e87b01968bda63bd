#include "menus/ScreenLoading.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr const char* maskFile = "data\\images\\loadingMask.png";
constexpr int wipeEnd = 1024;
constexpr float wipePixelsPerMs = 0.5f;
constexpr int maxWipeStep = 9;

}

ScreenLoading::ScreenLoading(Roles<MenuFlow> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , menuFlow(roles.get<MenuFlow>())
{
    screenSprite = engine->addSpriteByKey("loadingBackground");
    screenSprite->setZ(propertyInt("z_background"));
    backdrop = engine->addSpriteByKey("blackground");
    backdrop->setZ(propertyInt("z_blackground"));
    revealed = engine->addSpriteByKey("loadingBackground_bright");
    revealed->setZ(propertyInt("z_background") + 1);
    revealed->clearAlpha();
    mask = std::make_unique<Sprite>("loading_mask", engine->getDisplay(), maskFile, false);
    applyWipe();
    if (isDone())
        menuFlow.returnToSplash();
}

ScreenLoading::~ScreenLoading()
{
    engine->removeSprite(revealed);
    engine->removeSprite(backdrop);
    engine->removeSprite(screenSprite);
}

int ScreenLoading::onKey(int code)
{
    if ((code == 'Q' || code == 'q') && propertyInt("cheat_keys") == 1) {
        menuFlow.quit();
        return 1;
    }
    return 0;
}

void ScreenLoading::update(float milliseconds)
{
    // Whole pixels move; what is left over waits for the next frame, so that
    // short frames still add up to movement.
    const float travel = milliseconds * wipePixelsPerMs + wipeRemainder;
    const int step = static_cast<int>(travel);
    wipeRemainder = travel - static_cast<float>(step);
    wipePosition += std::min(step, maxWipeStep);
    applyWipe();
    if (isDone())
        menuFlow.returnToSplash();
}

void ScreenLoading::show()
{
    Screen::show();
    for (Sprite* layer : {screenSprite, backdrop, revealed})
        layer->show();
}

// Every layer goes: the black backdrop and the dark picture would otherwise
// be drawn under each later screen for the rest of the run.
void ScreenLoading::hide()
{
    Screen::hide();
    for (Sprite* layer : {screenSprite, backdrop, revealed})
        layer->hide();
}

bool ScreenLoading::isDone() const
{
    return wipePosition >= wipeEnd || propertyInt("cheat_skipFauxIntro") != 0;
}

void ScreenLoading::applyWipe()
{
    // Left of the mask the picture is fully revealed.
    revealed->applyAlphaMap(*mask, wipePosition, true);
}
