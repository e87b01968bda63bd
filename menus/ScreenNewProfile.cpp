/*
 * Builds the new-profile dialog from a text box, a caption, a title, a background and two signal
 * buttons whose presses call back into the main menu screen passed in. The main menu forwards keys
 * and mouse events here while the dialog is shown. show, hide and setPosition move every part
 * together, each offset from the given origin by a layout property. Once OK fires, the main menu
 * reads the typed name through getName.
 */
#include "menus/ScreenNewProfile.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "menus/ScreenSplash.h"

namespace {

// The key code onKey treats as Enter; it is checked before the text box sees the code.
constexpr int enter = 13;
constexpr std::uint32_t captionColour = 0xFFFFFFFF;

}

ScreenNewProfile::ScreenNewProfile(ScreenHost* application, Engine* engine, PlayerState* player,
    ScreenSplash* mainMenu)
    : Screen(application, engine, player)
    , font(engine->addFontByKey("font_default"))
    , textBox(std::make_unique<TextBox>(engine, font))
    , caption(std::make_unique<Label>(engine, font, captionColour))
    , okButton(engine, "button_profiles_ok", [mainMenu] { mainMenu->onNewProfileOk(); })
    , cancelButton(engine, "button_profiles_cancel", [mainMenu] { mainMenu->closeNewProfile(); })
    , background(engine->addSpriteByKey("profilesBackground"))
    , title(engine->addSpriteByKey("title_newProfile"))
{
    // The name rules are kept by the text box, not by this screen: the box filters the characters
    // and caps the length.
    textBox->setLettersAndDigitsOnly(true);
    textBox->setMaxLength(maxNameLength);
    caption->setText(resources().getString("label_newProfile"));
    caption->setDropShadow(false);
    engine->addControl(&okButton);
    engine->addControl(&cancelButton);

    // Everything stacks up from one property: background, text box, the two buttons sharing a
    // level, caption, then title on top.
    const int z = propertyInt("z_newProfile");
    background->setZ(z);
    textBox->setZ(z + 1);
    okButton.setZ(z + 2);
    cancelButton.setZ(z + 2);
    caption->setZ(z + 3);
    title->setZ(z + 4);
    centreOnScreen(*background);
    coverWhatLiesBelow(z);
}

ScreenNewProfile::~ScreenNewProfile()
{
    // The buttons were registered with the engine in the constructor, so they are unregistered
    // here, before the members themselves are destroyed.
    engine->removeControl(&okButton, true);
    engine->removeControl(&cancelButton, true);
    engine->removeSprite(title);
    engine->removeSprite(background);
}

int ScreenNewProfile::onKey(int code)
{
    // Enter goes through the OK button, the same path as a click, so the main menu's
    // onNewProfileOk runs; the code never reaches the text box.
    if (code == enter) {
        okButton.onClick();
        return 0;
    }
    // Every other code is offered to the box, even one it may reject, and its layout is redone
    // after each.
    textBox->onChar(code);
    textBox->relayout();
    return 0;
}

bool ScreenNewProfile::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    // The || stops at OK when OK takes the press, so one press reaches at most one button.
    return okButton.onMouseDown(mouse.x, mouse.y) || cancelButton.onMouseDown(mouse.x, mouse.y);
}

void ScreenNewProfile::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    if (!okButton.onMouseUp(mouse.x, mouse.y))
        cancelButton.onMouseUp(mouse.x, mouse.y);
}

void ScreenNewProfile::show()
{
    Screen::show();
    background->show();
    caption->show();
    textBox->show();
    okButton.show();
    cancelButton.show();
    title->show();
}

void ScreenNewProfile::hide()
{
    Screen::hide();
    background->hide();
    caption->hide();
    textBox->hide();
    okButton.hide();
    cancelButton.hide();
    title->hide();
}

void ScreenNewProfile::setPosition(float x, float y)
{
    Screen::setPosition(x, y);
    background->setPosition(x, y);
    // Each part sits at a property offset from the origin, e.g. an origin of (100, 50) and a
    // newProfile_label_x of 40 put the caption at x 140.
    caption->setPosition(propertyIntAsFloat("newProfile_label_x") + x, propertyIntAsFloat("newProfile_label_y") + y);
    textBox->setPosition(propertyIntAsFloat("newProfile_textBox_x") + x, propertyIntAsFloat("newProfile_textBox_y") + y);
    okButton.setPosition(propertyFloat("profiles_button_ok_x") + x, propertyFloat("profiles_button_ok_y") + y);
    cancelButton.setPosition(propertyFloat("profiles_button_cancel_x") + x,
        propertyFloat("profiles_button_cancel_y") + y);
    title->setPosition(propertyIntAsFloat("title_x") + x, propertyIntAsFloat("title_y") + y);
}
