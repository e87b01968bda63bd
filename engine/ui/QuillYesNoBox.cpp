/*
 * Two constructors. The public one hands the standard dialog background and yes/no pictures to the
 * protected one, then lays out and sets the depth. The protected one only builds and registers the
 * two buttons, leaving place and depth to the derived box. Each button carries its own callback.
 * layout puts both buttons at profile-dialog offsets from the box's corner. Escape (27) fires the
 * no button's click.
 */
#include "engine/ui/QuillYesNoBox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"

namespace {

constexpr int escape = 27;

}

QuillYesNoBox::QuillYesNoBox(Engine* engine, const std::string& text, std::function<void()> yes,
    std::function<void()> no)
    : QuillYesNoBox(engine, text, "dialogBackground", "button_yesNoBox_yes", "button_yesNoBox_no", std::move(yes),
          std::move(no))
{
    // getX and getY still hold the base constructor's centred position; this lays the buttons out
    // around it.
    layout(getX(), getY());
    setZ(propertyInt("z_dialogBox"));
}

QuillYesNoBox::QuillYesNoBox(Engine* engine, const std::string& text, const std::string& backgroundKey,
    const std::string& yesKey, const std::string& noKey, std::function<void()> yes, std::function<void()> no)
    : QuillDialogBox(engine, text, backgroundKey)
    , yesButton(engine, yesKey, std::move(yes))
    , noButton(engine, noKey, std::move(no))
{
    // Both buttons are registered with the engine for their lifetime; the destructor removes them.
    engine->addControl(&yesButton);
    engine->addControl(&noButton);
}

QuillYesNoBox::~QuillYesNoBox()
{
    engine->removeControl(&yesButton, true);
    engine->removeControl(&noButton, true);
}

void QuillYesNoBox::layout(float x, float y)
{
    QuillDialogBox::layout(x, y);
    yesButton.setPosition(x + propertyFloat("profiles_button_ok_x"), y + propertyFloat("profiles_button_ok_y"));
    noButton.setPosition(x + propertyFloat("profiles_button_cancel_x"), y + propertyFloat("profiles_button_cancel_y"));
}

void QuillYesNoBox::setZ(int z)
{
    QuillDialogBox::setZ(z);
    yesButton.setZ(z + 1);
    noButton.setZ(z + 1);
}

void QuillYesNoBox::hide()
{
    QuillDialogBox::hide();
    yesButton.hide();
    noButton.hide();
}

void QuillYesNoBox::show()
{
    QuillDialogBox::show();
    yesButton.show();
    noButton.show();
}

bool QuillYesNoBox::onMouseDown(float x, float y)
{
    const int pointX = static_cast<int>(x);
    const int pointY = static_cast<int>(y);
    // The no button sees the press only when yes did not take it.
    return yesButton.onMouseDown(pointX, pointY) || noButton.onMouseDown(pointX, pointY);
}

bool QuillYesNoBox::onMouseUp(float x, float y)
{
    const int pointX = static_cast<int>(x);
    const int pointY = static_cast<int>(y);
    return yesButton.onMouseUp(pointX, pointY) || noButton.onMouseUp(pointX, pointY);
}

bool QuillYesNoBox::onKey(int code)
{
    // Other keys return false for the caller to handle.
    if (code != escape)
        return false;
    // This fires the no callback directly, as a click would; onClick does not check whether the
    // button shows.
    noButton.onClick();
    return true;
}
