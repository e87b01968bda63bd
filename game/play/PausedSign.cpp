/*
 * Builds the pause sign once and then only toggles it. The constructor places the dim layer, the
 * title and the resume button from the in-game menu's properties, hands the button to the engine's
 * controls and hides everything. show and hide switch all three together, and mouse events go
 * straight to the button.
 */
#include "game/play/PausedSign.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

PausedSign::PausedSign(Engine* engine, std::function<void()> resume)
    : engine(engine)
    , dim(engineOwned(engine, engine->addSpriteByKey("dim")))
    , title(engineOwned(engine, engine->addSpriteByKey("title_pause")))
    , resumeButton(engine, "button_resume", std::move(resume))
{
    const int z = propertyInt("z_inGameMenuBackground");
    const float left = propertyFloat("inGameMenuBackground_x");
    const float top = propertyFloat("inGameMenuBackground_y");
    dim->setPosition(0, 0);
    // The dim sits below the menu background's layer and the title and button above it, keeping
    // the in-game menu's layering.
    dim->setZ(z - 1);
    title->setPosition(left + propertyFloat("inGameMenuTitle_offset_x"), top + propertyFloat("inGameMenuTitle_offset_y"));
    title->setZ(z + 1);
    resumeButton.setPosition(left + propertyFloat("inGameMenuButtons_offset_x"),
        top + propertyFloat("inGameMenuButtons_offset_y"));
    resumeButton.setZ(z + 1);
    engine->addControl(&resumeButton);
    hide();
}

PausedSign::~PausedSign()
{
    // The button leaves the engine's controls here, since it is a member and is destroyed with the
    // sign.
    engine->removeControl(&resumeButton, true);
}

void PausedSign::show()
{
    dim->show();
    title->show();
    resumeButton.show();
}

void PausedSign::hide()
{
    dim->hide();
    title->hide();
    resumeButton.hide();
}

bool PausedSign::onMouseDown(int x, int y)
{
    return resumeButton.onMouseDown(x, y);
}

bool PausedSign::onMouseUp(int x, int y)
{
    return resumeButton.onMouseUp(x, y);
}
