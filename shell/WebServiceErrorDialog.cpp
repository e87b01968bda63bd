#include "shell/WebServiceErrorDialog.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/ui/SignalButton.h"

namespace {

float propertyFloat(const char* key)
{
    return ResourceManager::instance().getPropertyFloat(key);
}

std::unique_ptr<SignalButton> makeButton(Engine* engine, const char* key, int z, std::function<void()> callback)
{
    auto button = std::make_unique<SignalButton>(engine, key, std::move(callback));
    engine->addControl(button.get());
    button->setZ(z);
    return button;
}

}

WebServiceErrorDialog::WebServiceErrorDialog(Engine* engine, int z, std::function<void()> retry,
    std::function<void()> quit)
    : retryButton(makeButton(engine, "button_errorRetry", z, std::move(retry)))
    , quitButton(makeButton(engine, "button_errorQuit", z, std::move(quit)))
{
    retryButton->setPosition(propertyFloat("amazonButtonRetry_x"), propertyFloat("amazonButtonRetry_y"));
    quitButton->setPosition(propertyFloat("amazonButtonQuit_x"), propertyFloat("amazonButtonQuit_y"));
}

// The buttons let go of the engine themselves.
WebServiceErrorDialog::~WebServiceErrorDialog() = default;

bool WebServiceErrorDialog::onMouseDown(int x, int y)
{
    return retryButton->onMouseDown(x, y) || quitButton->onMouseDown(x, y);
}

bool WebServiceErrorDialog::onMouseUp(int x, int y)
{
    return retryButton->onMouseUp(x, y) || quitButton->onMouseUp(x, y);
}
