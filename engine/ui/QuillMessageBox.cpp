/*
 * A message box with an OK button, which is registered with the engine here and removed in the
 * destructor. The constructor lays out again now that the button exists and takes its depth from
 * the z_dialogBox property. Mouse presses and releases go only to the button. Enter (13) or Escape
 * (27) also calls onOk, as a click does.
 */
#include "engine/ui/QuillMessageBox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

namespace {

constexpr float screenWidth = 1024;
constexpr int enter = 13;
constexpr int escape = 27;

}

QuillMessageBox::QuillMessageBox(Engine* engine, const std::string& text, std::function<void()> callback)
    : QuillDialogBox(engine, text, "dialogBackground")
    , okButton(engine, "button_messageBox_ok", [this] { onOk(); })
    , callback(std::move(callback))
{
    engine->addControl(&okButton);
    // The base constructor's layout could not place the button, so it runs again at the centred
    // position.
    layout(getX(), getY());
    setZ(propertyInt("z_dialogBox"));
}

QuillMessageBox::~QuillMessageBox()
{
    engine->removeControl(&okButton, true);
}

void QuillMessageBox::layout(float x, float y)
{
    QuillDialogBox::layout(x, y);
    // The button is centred on the screen width, not on the box: a button 120 wide sits at x 452.
    // It stands a property's distance below the box's top.
    okButton.setPosition((screenWidth - okButton.getSprite()->getWidth()) / 2,
        y + propertyFloat("profiles_button_ok_y"));
}

void QuillMessageBox::setZ(int z)
{
    QuillDialogBox::setZ(z);
    // The button shares the label's depth, above the background.
    okButton.setZ(z + 1);
}

void QuillMessageBox::hide()
{
    QuillDialogBox::hide();
    okButton.hide();
}

void QuillMessageBox::show()
{
    QuillDialogBox::show();
    okButton.show();
}

bool QuillMessageBox::onMouseDown(float x, float y)
{
    return okButton.onMouseDown(static_cast<int>(x), static_cast<int>(y));
}

bool QuillMessageBox::onMouseUp(float x, float y)
{
    return okButton.onMouseUp(static_cast<int>(x), static_cast<int>(y));
}

bool QuillMessageBox::onKey(int code)
{
    // Other keys return false, so the caller can use them.
    if (code != enter && code != escape)
        return false;
    onOk();
    return true;
}

void QuillMessageBox::onOk()
{
    // The callback may close this box: it runs from a copy, and nothing of
    // the box is touched after.
    if (const std::function<void()> call = callback)
        call();
}
