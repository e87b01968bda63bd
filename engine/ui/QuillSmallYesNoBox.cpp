/*
 * A yes/no box placed at the in-game menu's spot instead of the centre. The protected base
 * constructor picks the menu background and the short buttons but lays nothing out. Then
 * properties place the label, the buttons, the background and a title picture. setZ, hide and show
 * pass to the base, then to the title, which the destructor gives back to the engine.
 */
#include "engine/ui/QuillSmallYesNoBox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"

namespace {

constexpr int textWidth = 263;
// The box lies above the in-game menu it is drawn like.
constexpr int raise = 20;

}

QuillSmallYesNoBox::QuillSmallYesNoBox(Engine* engine, const std::string& text, std::function<void()> yes,
    std::function<void()> no)
    : QuillYesNoBox(engine, text, "inGameMenuBackground", "button_ok_short", "button_cancel_short", std::move(yes),
          std::move(no))
    , title(engine->addSpriteByKey("title_confirm"))
{
    const int z = propertyInt("z_inGameMenuBackground");
    const int left = propertyInt("inGameMenuBackground_x");
    const int top = propertyInt("inGameMenuBackground_y");
    const int buttonsLeft = left + propertyInt("optionsButtons_offset_x");
    const int buttonsTop = top + propertyInt("mainMenuConfirmButtons_offset_y");
    // The text starts at the buttons' left edge.
    label->setPosition(static_cast<float>(buttonsLeft), static_cast<float>(top + propertyInt("mainMenuConfirmTextOffset_y")));
    yesButton.setPosition(static_cast<float>(buttonsLeft), static_cast<float>(buttonsTop));
    // The second button stands one optionsButtons_spacing to the right of the first.
    noButton.setPosition(static_cast<float>(buttonsLeft + propertyInt("optionsButtons_spacing")),
        static_cast<float>(buttonsTop));
    // The direct base call moves only the background. setPosition would go through
    // QuillYesNoBox::layout and move the label and buttons to the profile-dialog offsets.
    SpriteContainer::setPosition(static_cast<float>(left), static_cast<float>(top));
    // Narrower than the base's wrap, which came from the background's width.
    label->setWrapWidth(textWidth);
    title->setPosition(static_cast<float>(left + propertyInt("inGameMenuTitle_offset_x")),
        static_cast<float>(top + propertyInt("inGameMenuTitle_offset_y")));
    // The title goes one above this depth, so the box covers the menu background at its property
    // depth.
    setZ(z + raise);
}

QuillSmallYesNoBox::~QuillSmallYesNoBox()
{
    engine->removeSprite(title);
}

void QuillSmallYesNoBox::setZ(int z)
{
    QuillYesNoBox::setZ(z);
    title->setZ(z + 1);
}

void QuillSmallYesNoBox::hide()
{
    QuillYesNoBox::hide();
    title->hide();
}

void QuillSmallYesNoBox::show()
{
    QuillYesNoBox::show();
    title->show();
}
