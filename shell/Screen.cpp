/*
 * Behaviour every screen shares: it registers as slidable with the engine for its lifetime, routes
 * input to an open dialog, holds and resumes its timers as it hides and shows, opens and closes
 * its modal layer with it, and fades its screenSprite. Subclasses override the virtuals; the
 * defaults here do nothing or report false.
 */
#include "shell/Screen.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ModalLayer.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/QuillDialogBox.h"
#include "shell/ScreenHost.h"

#include <sstream>

namespace {

constexpr std::uint32_t transparent = 0x00000000;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr float screenWidth = 1024;
constexpr float screenHeight = 768;

std::string addressText(const void* address)
{
    std::ostringstream text;
    text << address;
    return text.str();
}

float fadeSpeed()
{
    return propertyFloat("fadeSpeed");
}

}

Screen::Screen(ScreenHost* application, Engine* engine, PlayerState* player)
    : engine(engine)
    , application(application)
    , player(player)
    , timers(*engine)
{
    mainLog().writeString("Engine address: " + addressText(engine));
    // Paired with removeSlidable in the destructor, so the engine drops the screen when it is
    // deleted.
    engine->addSlidable(this);
}

Screen::~Screen()
{
    engine->removeSlidable(this);
}

bool Screen::onMouseDown()
{
    // Without a dialog the press is not taken, so the subclass may handle it.
    if (!dialog)
        return false;
    return dialog->onMouseDown(engine->getMouseX(), engine->getMouseY());
}

void Screen::onMouseUp()
{
    if (dialog)
        dialog->onMouseUp(engine->getMouseX(), engine->getMouseY());
}

int Screen::onKey(int code)
{
    if (!dialog)
        return 0;
    // Every key counts as taken while a dialog is open, whether or not the dialog used it.
    dialog->onKey(code);
    return 1;
}

void Screen::openDialog(std::unique_ptr<QuillDialogBox> opened)
{
    // Closing first keeps one dialog at a time; the old one goes to the application to be deleted
    // after the pass.
    closeDialog();
    dialog = std::move(opened);
    dialog->show();
}

void Screen::closeDialog()
{
    if (!dialog)
        return;
    dialog->hide();
    // The shared_ptr made from the unique_ptr keeps its deleter, so the dialog is later deleted as
    // a QuillDialogBox; dialog is null afterwards, so input stops going to it at once.
    application->deleteAfterPass(std::shared_ptr<void>(std::move(dialog)));
}

void Screen::update(float)
{
}

void Screen::show()
{
    shown = true;
    timers.resume();
    // The modal layer exists only after coverWhatLiesBelow.
    if (modalLayer)
        modalLayer->open();
}

void Screen::hide()
{
    shown = false;
    timers.hold();
    if (modalLayer)
        modalLayer->close();
}

bool Screen::isShown() const
{
    return shown;
}

void Screen::pause()
{
    paused = true;
}

void Screen::resume()
{
    paused = false;
}

bool Screen::isGameScreen() const
{
    return false;
}

void Screen::setHeld(bool held)
{
    this->held = held;
}

void Screen::windowModeChanged()
{
}

std::string Screen::guidePlace(bool lesson) const
{
    return lesson ? lessonGuidePlace : defaultGuidePlace;
}

void Screen::fadeIn()
{
    if (screenSprite)
        fadeSpriteIn(*screenSprite);
}

void Screen::fadeOut()
{
    if (screenSprite)
        fadeSpriteOut(*screenSprite);
}

void Screen::fadeSpriteIn(Sprite& sprite)
{
    // Setting the start colour first makes each fade begin from fully clear or fully opaque,
    // wherever an earlier fade stopped.
    sprite.setColour(transparent);
    sprite.fadeTo(opaqueWhite, fadeSpeed());
}

void Screen::fadeSpriteOut(Sprite& sprite)
{
    sprite.setColour(opaqueWhite);
    // hide is virtual, so a subclass's hide runs when the fade ends.
    sprite.fade(transparent, fadeSpeed(), [this] { hide(); });
}

float Screen::getX() const
{
    return x;
}

float Screen::getY() const
{
    return y;
}

void Screen::setPosition(float x, float y)
{
    this->x = x;
    this->y = y;
}

void Screen::centreOnScreen(const Sprite& background)
{
    // A 600 by 400 background gives a position of (212, 184).
    setPosition((screenWidth - background.getWidth()) / 2,
        (screenHeight - static_cast<float>(background.getHeight())) / 2);
}

void Screen::coverWhatLiesBelow(int z)
{
    // A later call replaces the layer; it opens now only if the screen shows, otherwise on the
    // next show.
    modalLayer = std::make_unique<ModalLayer>(*engine, z);
    if (shown)
        modalLayer->open();
}

void Screen::stepEngineEffects()
{
    engine->stepSlides();
    engine->stepGrowth();
    engine->stepFades();
}
