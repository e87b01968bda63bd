/*
 * Builds the failed-connection screen: a background, an error picture, and Retry and Quit buttons
 * that call the menu flow. The picture is placed at the failed-screen offset. Each button sits at
 * its own position shifted by that offset plus a buttons offset. The buttons are owned here
 * through unique_ptr. The destructor removes the sprites, then takes the buttons back from the
 * engine.
 */
#include "menus/ScreenInternetTestFailed.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/SignalButton.h"

ScreenInternetTestFailed::ScreenInternetTestFailed(Roles<MenuFlow> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , menuFlow(roles.get<MenuFlow>())
    , background(engine->addSpriteByKey("internetTestBackground"))
    , errorPicture(engine->addSpriteByKey("loadingFromAmazonError"))
    , retryButton(std::make_unique<SignalButton>(engine, "button_errorRetry_windowed", [this] {
        menuFlow.retryInternetTest();
    }))
    , quitButton(std::make_unique<SignalButton>(engine, "button_errorQuit_windowed", [this] {
        menuFlow.quit();
    }))
{
    // The buttons are added before they are placed; the engine holds the raw pointers until the
    // destructor removes them.
    engine->addControl(retryButton.get());
    engine->addControl(quitButton.get());
    background->setZ(0);
    background->setPosition(0, 0);

    const int offsetX = propertyInt("internetTestFailed_offset_x");
    const int offsetY = propertyInt("internetTestFailed_offset_y");
    // Worked: offset x 100, buttons offset x 40 and retry x 10 put Retry at x 150.
    const int buttonsX = offsetX + propertyInt("internetTestFailedButtons_offset_x");
    const int buttonsY = offsetY + propertyInt("internetTestFailedButtons_offset_y");
    errorPicture->setZ(1);
    errorPicture->setPosition(static_cast<float>(offsetX), static_cast<float>(offsetY));
    retryButton->setZ(2);
    retryButton->setPosition(propertyFloat("amazonButtonRetry_x") + static_cast<float>(buttonsX),
        propertyFloat("amazonButtonRetry_y") + static_cast<float>(buttonsY));
    quitButton->setZ(2);
    quitButton->setPosition(propertyFloat("amazonButtonQuit_x") + static_cast<float>(buttonsX),
        propertyFloat("amazonButtonQuit_y") + static_cast<float>(buttonsY));
}

ScreenInternetTestFailed::~ScreenInternetTestFailed()
{
    engine->removeSprite(errorPicture);
    engine->removeSprite(background);
    // The buttons are this screen's: the engine only lets go of them.
    engine->removeControl(quitButton.get(), true);
    engine->removeControl(retryButton.get(), true);
}

bool ScreenInternetTestFailed::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    // The || stops at Retry, so Quit never sees a press that Retry took.
    return retryButton->onMouseDown(mouse.x, mouse.y) || quitButton->onMouseDown(mouse.x, mouse.y);
}

void ScreenInternetTestFailed::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    if (!retryButton->onMouseUp(mouse.x, mouse.y))
        quitButton->onMouseUp(mouse.x, mouse.y);
}
