/*
 * Builds the profile list dialog: a background, a title, a list box of the player's profile names
 * and four signal buttons whose presses call into the main menu screen. After that the main menu
 * drives it, reading selectedName and calling addName, removeName, disableButtons and
 * enableButtons as profiles are made, chosen or deleted, and forwarding mouse events while it is
 * shown. Whether cancel is offered depends on the current profile still being one of the player's
 * profiles, a rule kept by the constructor, removeName and enableButtons.
 */
#include "menus/ScreenProfiles.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "menus/ScreenSplash.h"
#include "state/PlayerState.h"

ScreenProfiles::ScreenProfiles(ScreenHost* application, Engine* engine, PlayerState* player, ScreenSplash* mainMenu)
    : Screen(application, engine, player)
    , background(engine->addSpriteByKey("profilesBackground"))
    , title(engine->addSpriteByKey("title_changeProfile"))
    , list(engine)
    , newButton(engine, "button_profiles_new", [mainMenu] { mainMenu->openNewProfile(); })
    , deleteButton(engine, "button_profiles_delete", [mainMenu] { mainMenu->onDeleteProfile(); })
    , okButton(engine, "button_profiles_ok", [mainMenu] { mainMenu->onProfilesOk(); })
    , cancelButton(engine, "button_profiles_cancel", [mainMenu] { mainMenu->closeProfiles(); })
{
    const int z = propertyInt("z_profiles");
    background->setZ(z);
    title->setZ(z + 1);
    list.setZ(z + 2);

    // The current name is read once and compared with each item; the first equal item is selected,
    // and when none matches the selection stays cleared.
    const std::string current = player->getCurrentProfileName();
    for (const std::string& name : player->getProfileNames())
        list.addItem(name);
    list.clearSelection();
    for (int i = 0; i < list.itemCount(); ++i) {
        if (list.getItemText(i) == current) {
            list.select(i);
            break;
        }
    }

    for (SignalButton* button : {&newButton, &deleteButton, &okButton, &cancelButton}) {
        engine->addControl(button);
        // Disabled buttons are hidden: the press of a signal button does not
        // ask whether it is enabled.
        button->setVisibilityFollowsEnabling(true);
        // Layers: background at z, title at z + 1, the list at z + 2 and every button above it at
        // z + 3.
        button->setZ(z + 3);
    }
    // Without a listed profile to go back to, the player picks or makes one.
    if (!player->hasProfile(current))
        cancelButton.hideAndDisable();
    centreOnScreen(*background);
    coverWhatLiesBelow(z);
}

ScreenProfiles::~ScreenProfiles()
{
    for (SignalButton* button : {&newButton, &deleteButton, &okButton, &cancelButton})
        engine->removeControl(button, true);
    engine->removeSprite(title);
    engine->removeSprite(background);
}

std::string ScreenProfiles::selectedName() const
{
    return list.getSelectedText();
}

void ScreenProfiles::addName(const std::string& name)
{
    list.addItem(name);
    // The new item is the last, so its index is itemCount() - 1: with three names already listed
    // it lands at index 3.
    list.select(list.itemCount() - 1);
}

void ScreenProfiles::removeName(const std::string& name)
{
    // Compared with the current profile's name, which removing the item from the list does not
    // change.
    if (name == player->getCurrentProfileName())
        cancelButton.hideAndDisable();
    // Only the first match goes; the loop returns at once, since removeItem shifts the indices
    // after it.
    for (int i = 0; i < list.itemCount(); ++i) {
        if (list.getItemText(i) == name) {
            list.removeItem(i);
            return;
        }
    }
}

void ScreenProfiles::disableButtons()
{
    // All four go, cancel included, while a dialog works over this one.
    for (SignalButton* button : {&newButton, &deleteButton, &okButton, &cancelButton})
        button->hideAndDisable();
}

void ScreenProfiles::enableButtons()
{
    for (SignalButton* button : {&newButton, &deleteButton, &okButton})
        button->showAndEnable();
    // Cancel would keep a deleted profile current: it comes back with a
    // listed one.
    if (player->hasProfile(player->getCurrentProfileName()))
        cancelButton.showAndEnable();
}

bool ScreenProfiles::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    // The list takes the press first; when it does, no button is asked.
    if (list.onMouseDown(mouse.x, mouse.y))
        return true;
    // New, delete and OK are each asked in turn with no short-circuit; cancel is asked only when
    // OK did not take the press.
    const bool newTook = newButton.onMouseDown(mouse.x, mouse.y);
    const bool deleteTook = deleteButton.onMouseDown(mouse.x, mouse.y);
    const bool okTook = okButton.onMouseDown(mouse.x, mouse.y);
    const bool cancelTook = !okTook && cancelButton.onMouseDown(mouse.x, mouse.y);
    return newTook || deleteTook || okTook || cancelTook;
}

void ScreenProfiles::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    if (list.onMouseUp(mouse.x, mouse.y))
        return;
    for (SignalButton* button : {&newButton, &deleteButton, &okButton, &cancelButton}) {
        // A click may close this screen: nothing more of it is asked.
        if (button->onMouseUp(mouse.x, mouse.y))
            return;
    }
}

void ScreenProfiles::show()
{
    Screen::show();
    background->show();
    list.show();
    for (SignalButton* button : {&newButton, &deleteButton, &okButton, &cancelButton}) {
        // A disabled button stays hidden when the screen is shown again, so a hidden cancel does
        // not reappear.
        if (button->isEnabled())
            button->show();
    }
    title->show();
}

void ScreenProfiles::hide()
{
    Screen::hide();
    background->hide();
    list.hide();
    for (SignalButton* button : {&newButton, &deleteButton, &okButton, &cancelButton})
        button->hide();
    title->hide();
}

void ScreenProfiles::setPosition(float x, float y)
{
    Screen::setPosition(x, y);
    // The background sits at the origin itself, and every other part at a property offset from it.
    background->setPosition(x, y);
    newButton.setPosition(propertyFloat("profiles_button_new_x") + x, propertyFloat("profiles_button_new_y") + y);
    deleteButton.setPosition(propertyFloat("profiles_button_delete_x") + x,
        propertyFloat("profiles_button_delete_y") + y);
    okButton.setPosition(propertyFloat("profiles_button_ok_x") + x, propertyFloat("profiles_button_ok_y") + y);
    cancelButton.setPosition(propertyFloat("profiles_button_cancel_x") + x,
        propertyFloat("profiles_button_cancel_y") + y);
    list.setPosition(propertyFloat("profiles_listbox_x") + x, propertyFloat("profiles_listbox_y") + y);
    title->setPosition(propertyIntAsFloat("title_x") + x, propertyIntAsFloat("title_y") + y);
}
