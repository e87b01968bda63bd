/*
 * The base dialog: a background sprite, a label wrapped to the background's width less padding,
 * and a modal layer, centred on a 1024 by 768 screen. setPosition goes through the virtual layout,
 * so a derived box moves its buttons with it. show and hide open and close the modal layer
 * together with the box. The input handlers take nothing; derived boxes answer.
 */
#include "engine/ui/QuillDialogBox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"

namespace {

constexpr float screenWidth = 1024;
constexpr float screenHeight = 768;
constexpr std::uint32_t textColour = 0xFFFFFFFF;

}

QuillDialogBox::QuillDialogBox(Engine* engine, const std::string& text, const std::string& backgroundKey)
    : SpriteContainer(engine)
    , label(std::make_unique<Label>(engine, engine->addFontByKey("font_default"), textColour))
    , modalLayer(*engine, 0)
{
    mainSprite = engine->addSpriteByKey(backgroundKey);
    label->setText(text);
    const int padding = propertyInt("dialogBox_padding");
    // A background 400 wide with a padding of 20 wraps the text at 360.
    label->setWrapWidth(static_cast<int>(mainSprite->getWidth()) - 2 * padding);
    label->setDropShadow(false);
    // Derived parts are not built yet, so only the background and label are placed here; derived
    // boxes call layout again once their buttons exist. A 400-wide background lands at x = (1024 -
    // 400) / 2 = 312.
    QuillDialogBox::layout((screenWidth - mainSprite->getWidth()) / 2,
        (screenHeight - static_cast<float>(mainSprite->getHeight())) / 2);
}

QuillDialogBox::~QuillDialogBox() = default;

void QuillDialogBox::setPosition(float x, float y)
{
    layout(x, y);
}

void QuillDialogBox::layout(float x, float y)
{
    SpriteContainer::setPosition(x, y);
    const ResourceManager& resources = ResourceManager::instance();
    // The label's offsets are counted from the background's top-left corner.
    label->setPosition(x + static_cast<float>(resources.getPropertyInt("newProfile_label_x")),
        y + static_cast<float>(resources.getPropertyInt("newProfile_label_y")));
}

void QuillDialogBox::setZ(int z)
{
    SpriteContainer::setZ(z);
    label->setZ(z + 1);
    // The modal layer takes the box's own depth, below the label.
    modalLayer.setZ(z);
}

void QuillDialogBox::hide()
{
    SpriteContainer::hide();
    label->hide();
    modalLayer.close();
}

void QuillDialogBox::show()
{
    SpriteContainer::show();
    label->show();
    modalLayer.open();
}

bool QuillDialogBox::onMouseDown(float, float)
{
    return false;
}

bool QuillDialogBox::onMouseUp(float, float)
{
    return false;
}

bool QuillDialogBox::onKey(int)
{
    return false;
}
