/*
 * Shows two engine buttons, Retry and Quit, each calling the function it was given, and passes
 * presses and releases on to them. The dialog owns both buttons; the engine is only handed their
 * addresses, at the given z.
 */
#include "shell/WebServiceErrorDialog.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/ui/SignalButton.h"

namespace {

// Hands the engine the button's address and sets its z, then passes ownership of the button back
// to the caller.
std::unique_ptr<SignalButton> registered(Engine* engine, std::unique_ptr<SignalButton> button, int z)
{
    engine->addControl(button.get());
    button->setZ(z);
    return button;
}

}

WebServiceErrorDialog::WebServiceErrorDialog(Engine* engine, int z, std::function<void()> retry,
    std::function<void()> quit)
    : retryButton(registered(engine, std::make_unique<SignalButton>(engine, "button_errorRetry", std::move(retry)), z))
    , quitButton(registered(engine, std::make_unique<SignalButton>(engine, "button_errorQuit", std::move(quit)), z))
{
    retryButton->setPosition(propertyFloat("amazonButtonRetry_x"), propertyFloat("amazonButtonRetry_y"));
    quitButton->setPosition(propertyFloat("amazonButtonQuit_x"), propertyFloat("amazonButtonQuit_y"));
}

// The buttons let go of the engine themselves.
WebServiceErrorDialog::~WebServiceErrorDialog() = default;

bool WebServiceErrorDialog::onMouseDown(int x, int y)
{
    // The || stops at the first button that takes the press, so Quit never sees a press that Retry
    // took.
    return retryButton->onMouseDown(x, y) || quitButton->onMouseDown(x, y);
}

bool WebServiceErrorDialog::onMouseUp(int x, int y)
{
    return retryButton->onMouseUp(x, y) || quitButton->onMouseUp(x, y);
}
