#include "app/Application.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "platform/EventPump.h"

#include <stdexcept>

Application::Application()
{
    if (ResourceManager::instance().getPropertyInt("enable_logging") == 1) {
        enableFlag(mainLog());
        enableFlag(traceLog());
    }
    mainLog().write("Constructing Application");
    engine = std::make_unique<Engine>();
    engine->setWindowedFlag(true);
    engine->setSize(1024, 768);
    if (engine->createWindowAndDevice() < 0 || engine->initialize() < 0)
        throw std::runtime_error("Cannot initialize engine: " + engine->getErrorText());
    engine->render();
}

Application::~Application() = default;

platform::Window* Application::getWindow() const
{
    return engine->getWindow();
}

void Application::onMouseMove(int x, int y)
{
    engine->setMousePosition(x, y);
}

void Application::onKey(int)
{
}

void Application::setWindowed(bool windowed)
{
    engine->setWindowed(windowed);
}

int Application::idle()
{
    return engine->render();
}

void Application::quit()
{
    engine->destroyWindow();
    platform::EventPump::postQuit();
}

void Application::shutdown()
{
    engine->destroyWindow();
}
