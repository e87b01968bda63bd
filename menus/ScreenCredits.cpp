/*
 * Builds the liner-notes screen from engine sprites and one back button placed from named
 * properties, and removes them in the destructor. Mouse presses and releases go only to the back
 * button. Moving the mouse while button 0 is down feeds star bursts to the trail, and hide clears
 * the trail.
 */
#include "menus/ScreenCredits.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "menus/MainMenuButton.h"
#include "shell/Guide.h"
#include "shell/ScreenHost.h"

namespace {

// Star count for every burst; trailSize is passed as both the width and the height of the burst.
constexpr int trailStars = 17;
constexpr float trailSize = 70;

}

ScreenCredits::ScreenCredits(Roles<MenuFlow> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , menuFlow(roles.get<MenuFlow>())
    , foreground(engine->addSpriteByKey("linerNotesForeground"))
    , backButton(std::make_unique<MainMenuButton>(engine, "button_back", [this] { onBack(); }))
{
    screenSprite = engine->addSpriteByKey("linerNotesBackground");
    // The background sits one above z_background. The guide goes one above it and the foreground
    // two above it, so the guide is drawn between the two pictures.
    const int backgroundZ = propertyInt("z_background") + 1;
    screenSprite->setZ(backgroundZ);
    foreground->setZ(backgroundZ + 2);
    foreground->setPosition(0, propertyIntAsFloat("linerNotesForeground_y"));
    backButton->setZ(propertyInt("z_button_nextLevel"));
    engine->addControl(backButton.get());
    // The back button takes the close-inventory-details position, offset by this screen's x and y.
    backButton->setPosition(x + propertyFloat("button_closeInventoryDetails_x"),
        y + propertyFloat("button_closeInventoryDetails_y"));
    // When getPindle returns null, the screen is built without a guide.
    if (Guide* guide = application->getPindle()) {
        guide->setPosition(propertyFloat("linerNotesPindle_x"), guide->getY());
        guide->show();
        guide->setZ(backgroundZ + 1);
        guide->hideBubble();
    }
}

ScreenCredits::~ScreenCredits()
{
    engine->removeControl(backButton.get(), true);
    engine->removeSprite(foreground);
    engine->removeSprite(screenSprite);
}

void ScreenCredits::onBack()
{
    // The splash is asked for first, then this screen is closed.
    menuFlow.showSplash();
    menuFlow.closeCredits();
}

void ScreenCredits::onMouseMove(int x, int y)
{
    // Only moves made while button 0 is down make stars, one burst per move event.
    if (engine->isMouseButtonDown(0))
        trail.burst(static_cast<float>(x), static_cast<float>(y), trailSize, trailSize, trailStars);
}

bool ScreenCredits::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    return backButton->onMouseDown(mouse.x, mouse.y);
}

void ScreenCredits::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    backButton->onMouseUp(mouse.x, mouse.y);
}

void ScreenCredits::show()
{
    Screen::show();
    screenSprite->show();
    foreground->show();
    backButton->show();
}

void ScreenCredits::hide()
{
    Screen::hide();
    screenSprite->hide();
    foreground->hide();
    backButton->hide();
    // Stars still in flight are dropped, so none are left when the screen shows again.
    trail.clear();
}
