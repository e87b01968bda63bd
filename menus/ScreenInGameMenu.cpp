/*
 * Builds the pause menu: a dim sprite at the origin under a background panel, with a title and
 * three buttons placed from offsets relative to the panel. Everything is layered around
 * z_inGameMenuBackground. While a confirmation dialog is open, mouse and key input go to the
 * Screen base; otherwise the buttons or Esc handle them. Main menu opens a yes/no dialog. Its yes
 * resumes the game, quits to the main menu and closes the dialog, while options and resume call
 * the flows directly.
 */
#include "menus/ScreenInGameMenu.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/QuillSmallYesNoBox.h"

namespace {

constexpr int escape = 27;

}

ScreenInGameMenu::ScreenInGameMenu(Roles<MenuFlow, GameFlow> roles, Engine* engine, PlayerState* player)
    : Screen(roles, engine, player)
    , menuFlow(roles.get<MenuFlow>())
    , gameFlow(roles.get<GameFlow>())
    , background(engine->addSpriteByKey("inGameMenuBackground"))
    , title(engine->addSpriteByKey("title_pause"))
    , dim(engine->addSpriteByKey("dim"))
    , mainMenuButton(engine, "button_mainMenu", [this] { onMainMenu(); })
    , optionsButton(engine, "button_options", [this] { menuFlow.showOptions(); })
    , resumeButton(engine, "button_resume", [this] { gameFlow.resumeGame(); })
{
    const int z = propertyInt("z_inGameMenuBackground");
    const int left = propertyInt("inGameMenuBackground_x");
    const int top = propertyInt("inGameMenuBackground_y");
    dim->setPosition(0, 0);
    // The dim sits one below the panel, so it shades what is behind without covering the menu.
    dim->setZ(z - 1);
    background->setPosition(static_cast<float>(left), static_cast<float>(top));
    background->setZ(z);
    const int buttonsLeft = left + propertyInt("inGameMenuButtons_offset_x");
    int buttonTop = top + propertyInt("inGameMenuButtons_offset_y");
    // Resume goes at the top, then options, then main menu, each one spacing lower.
    for (SignalButton* button : {&resumeButton, &optionsButton, &mainMenuButton}) {
        button->setZ(z + 1);
        button->setPosition(static_cast<float>(buttonsLeft), static_cast<float>(buttonTop));
        engine->addControl(button);
        buttonTop += propertyInt("inGameMenuButtons_spacing");
    }
    title->setPosition(static_cast<float>(left + propertyInt("inGameMenuTitle_offset_x")),
        static_cast<float>(top + propertyInt("inGameMenuTitle_offset_y")));
    title->setZ(z + 1);
    coverWhatLiesBelow(z - 1);
}

ScreenInGameMenu::~ScreenInGameMenu()
{
    for (SignalButton* button : {&mainMenuButton, &optionsButton, &resumeButton})
        engine->removeControl(button, true);
    engine->removeSprite(dim);
    engine->removeSprite(title);
    engine->removeSprite(background);
}

void ScreenInGameMenu::onMainMenu()
{
    // The dialog's text comes from the string table, and its two callbacks are yes and no.
    openDialog(std::make_unique<QuillSmallYesNoBox>(
        engine, ResourceManager::instance().getString("confirmMainMenu"), [this] { onConfirmMainMenu(); },
        [this] { onCancelMainMenu(); }));
}

void ScreenInGameMenu::onConfirmMainMenu()
{
    // Resume, quit to the main menu, then close the dialog: in this order.
    gameFlow.resumeGame();
    gameFlow.quitToMainMenu();
    closeDialog();
}

void ScreenInGameMenu::onCancelMainMenu()
{
    closeDialog();
}

bool ScreenInGameMenu::onMouseDown()
{
    // An open dialog takes every press; the buttons see none.
    if (getOpenDialog())
        return Screen::onMouseDown();
    const platform::Point mouse = engine->getMousePosition();
    bool taken = false;
    for (SignalButton* button : {&mainMenuButton, &optionsButton, &resumeButton})
        taken = button->onMouseDown(mouse.x, mouse.y) || taken;
    return taken;
}

void ScreenInGameMenu::onMouseUp()
{
    if (getOpenDialog()) {
        Screen::onMouseUp();
        return;
    }
    const platform::Point mouse = engine->getMousePosition();
    for (SignalButton* button : {&mainMenuButton, &optionsButton, &resumeButton}) {
        // A release stops at the first button that takes it.
        if (button->onMouseUp(mouse.x, mouse.y))
            return;
    }
}

int ScreenInGameMenu::onKey(int code)
{
    // A key the base Screen handles is not also read as Esc here. Every path returns 0.
    if (Screen::onKey(code))
        return 0;
    if (code == escape)
        gameFlow.resumeGame();
    return 0;
}

void ScreenInGameMenu::show()
{
    Screen::show();
    background->show();
    title->show();
    dim->show();
    for (SignalButton* button : {&mainMenuButton, &optionsButton, &resumeButton})
        button->show();
}

void ScreenInGameMenu::hide()
{
    Screen::hide();
    // The dialog is closed with the menu, so it is never left over the resumed game.
    closeDialog();
    background->hide();
    title->hide();
    dim->hide();
    for (SignalButton* button : {&mainMenuButton, &optionsButton, &resumeButton})
        button->hide();
}
