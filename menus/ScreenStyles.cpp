/*
 * Shows the style choice as a panel over what lies below: a background, OK, a caption, then the
 * title with one radio button for each entry of styleNames on top. The choices keep the order of
 * styleNames, so a choice's index is also its name's index. A press goes first to OK and, if OK
 * does not take it, to every choice. A release on a choice unselects all the others, so one stays
 * chosen. OK, clicked or pressed by Enter, only calls the main menu's onStyleChosen.
 */
#include "menus/ScreenStyles.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "menus/ScreenSplash.h"

#include <array>

namespace {

constexpr int enter = 13;
constexpr std::uint32_t captionColour = 0xFFFFFFFF;
// Nine styles at three to a column make three columns.
constexpr std::size_t choicesPerColumn = 3;

// Each caption is also the style kept.
const std::array<const char*, 9> styleNames = {
    "rock", "jazz", "country", "hip-hop", "classical", "reggae", "disco", "techno", "i love it all!"};

}

ScreenStyles::ScreenStyles(ScreenHost* application, Engine* engine, PlayerState* player, ScreenSplash* mainMenu)
    : Screen(application, engine, player)
    , font(engine->addFontByKey("font_default"))
    , caption(std::make_unique<Label>(engine, font, captionColour))
    , okButton(engine, "button_profiles_ok", [mainMenu] { mainMenu->onStyleChosen(); })
    , background(engine->addSpriteByKey("profilesBackground"))
    , title(engine->addSpriteByKey("title_pickAStyle"))
{
    caption->setText(resources().getString("label_pickStyle"));
    engine->addControl(&okButton);
    // Depths count up from this one property: background, then OK, then caption, then the title
    // and every choice together on top.
    const int z = propertyInt("z_newProfile");
    background->setZ(z);
    okButton.setZ(z + 1);
    caption->setZ(z + 2);
    title->setZ(z + 3);
    for (const char* style : styleNames) {
        auto choice = std::make_unique<RadioButton>(engine, style, font);
        choice->setZ(z + 3);
        engine->addControl(choice.get());
        choices.push_back(std::move(choice));
    }
    // The last choice starts selected, so a style is chosen even if the player only presses OK.
    choices.back()->setSelected(true);
    choices.back()->updateLook();
    centreOnScreen(*background);
    coverWhatLiesBelow(z);
}

// Every control and sprite the constructor added is taken from the engine again; the caption is
// freed with its pointer.
ScreenStyles::~ScreenStyles()
{
    engine->removeControl(&okButton, true);
    for (const auto& choice : choices)
        engine->removeControl(choice.get(), true);
    engine->removeSprite(title);
    engine->removeSprite(background);
}

std::string ScreenStyles::getSelectedStyle() const
{
    // Gives the name at the first selected choice's index, which matches because the choices were
    // built in the order of styleNames.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i]->isSelected())
            return styleNames[i];
    }
    return "";
}

int ScreenStyles::onKey(int code)
{
    if (code == enter)
        okButton.onClick();
    return 0;
}

bool ScreenStyles::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    if (okButton.onMouseDown(mouse.x, mouse.y))
        return true;
    // Every choice gets the press: onMouseDown is called before the ||, so a choice that takes it
    // does not stop the rest.
    bool taken = false;
    for (const auto& choice : choices)
        taken = choice->onMouseDown(mouse.x, mouse.y) || taken;
    return taken;
}

void ScreenStyles::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    // OK may close this screen: nothing more of it is asked.
    if (okButton.onMouseUp(mouse.x, mouse.y))
        return;
    // Only the first choice that takes the release counts. The others are unselected and redrawn,
    // while the chosen one's own state is left to its onMouseUp.
    for (const auto& chosen : choices) {
        if (!chosen->onMouseUp(mouse.x, mouse.y))
            continue;
        for (const auto& other : choices) {
            if (other != chosen) {
                other->setSelected(false);
                other->updateLook();
            }
        }
        return;
    }
}

void ScreenStyles::show()
{
    Screen::show();
    background->show();
    caption->show();
    okButton.show();
    title->show();
    for (const auto& choice : choices)
        choice->show();
}

void ScreenStyles::hide()
{
    Screen::hide();
    background->hide();
    caption->hide();
    okButton.hide();
    title->hide();
    for (const auto& choice : choices)
        choice->hide();
}

void ScreenStyles::setPosition(float x, float y)
{
    Screen::setPosition(x, y);
    background->setPosition(x, y);
    title->setPosition(propertyIntAsFloat("title_x") + x, propertyIntAsFloat("title_y") + y);
    caption->setPosition(propertyIntAsFloat("newProfile_label_x") + x, propertyIntAsFloat("newProfile_label_y") + y);
    okButton.setPosition(propertyIntAsFloat("styles_button_ok_x") + x, propertyIntAsFloat("styles_button_ok_y") + y);
    placeChoices(x, y);
}

// Columns of three, from the first column's top down.
void ScreenStyles::placeChoices(float x, float y)
{
    // Positions are cut to whole pixels. With y 0, styleRadio_y 100 and spacing_y 30, choices 0, 1
    // and 2 sit at 100, 130 and 160; after indices 2, 5 and 8 the column moves right by spacing_x
    // and the row goes back to 100.
    const int top = static_cast<int>(y + propertyIntAsFloat("styleRadio_y"));
    int columnX = static_cast<int>(x + propertyIntAsFloat("styleRadio_x"));
    int rowY = top;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        choices[i]->setPosition(static_cast<float>(columnX), static_cast<float>(rowY));
        if (i % choicesPerColumn == choicesPerColumn - 1) {
            columnX += propertyInt("styleRadio_spacing_x");
            rowY = top;
        } else {
            rowY += propertyInt("styleRadio_spacing_y");
        }
    }
}
