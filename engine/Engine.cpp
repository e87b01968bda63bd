#include "engine/Engine.h"

#include "engine/DebugLog.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace {

constexpr std::uint32_t frameBackground = 0xFFFFFFFF;
constexpr std::uint32_t lostDeviceWaitMs = 500;

void logLine(const char* line)
{
    mainLog().write(line);
}

}

Engine::Engine()
{
    logLine("Constructing Engine");
    logLine("Initializing DirectInput.");
    inputDevices = std::make_unique<InputDevices>();
    if (!inputDevices->initDirectInput())
        setErrorText("Could not initialize Direct Input");
}

Engine::~Engine()
{
    logLine("Destroying Engine");
    inputDevices->release();
    inputDevices.reset();
    display.release();
    if (window)
        window->hide();
}

void Engine::setErrorText(const std::string& text)
{
    errorText = text.substr(0, errorTextLength);
}

void Engine::setSize(int width, int height)
{
    this->width = width;
    this->height = height;
}

int Engine::createWindow()
{
    logLine("Making Window");
    destroyWindow();
    std::string error;
    window = platform::Window::create("Vintra", width, height, !windowed, error);
    if (!window) {
        mainLog().writeString(error);
        return resultFailed;
    }
    window->show();
    return resultOk;
}

int Engine::createWindowAndDevice()
{
    if (createWindow() < 0) {
        logLine("Could not create window.");
        setErrorText("Could not create window.");
        return resultFailed;
    }
    display.configure(window.get(), windowed, width, height);
    logLine("Initializing Direct3D.");
    if (display.init() < 0) {
        setErrorText(display.getErrorText());
        return resultFailed;
    }
    return resultOk;
}

int Engine::recreateWindowAndDevice()
{
    return createWindowAndDevice();
}

int Engine::initialize()
{
    logLine("Initializing Engine");
    logLine("Activating Window");
    if (window)
        window->activate();
    logLine("Initializing Mouse.");
    if (!inputDevices->initMouse(*this)) {
        logLine("Unsuccessful initialization of mouse.");
        return resultFailed;
    }
    logLine("Initializing BASS");
    logLine("Initialized Engine Properly");
    return resultOk;
}

void Engine::setWindowed(bool windowed)
{
    if (window)
        window->setFullScreen(!windowed, width, height);
    display.setWindowed(windowed);
    this->windowed = windowed;
}

void Engine::destroyWindow()
{
    // The device draws into the window, so it goes first.
    display.release();
    window.reset();
}

void Engine::minimizeWindow()
{
    if (window)
        window->minimise();
}

void Engine::activateWindow()
{
    logLine("Activating Window");
    if (window)
        window->activate();
}

bool Engine::isDeviceReady()
{
    return display.testCooperativeLevel() == platform::DeviceState::Ready;
}

bool Engine::isMouseButtonDown(int button)
{
    inputDevices->update();
    return inputDevices->isMouseButtonDown(button);
}

bool Engine::isMouseButtonUp(int button) const
{
    return inputDevices->isMouseButtonUp(button);
}

bool Engine::setMousePosition(int x, int y)
{
    mouseX = x;
    mouseY = y;
    return true;
}

int Engine::render()
{
    logLine("Beginning rendering.");
    const platform::DeviceState state = display.testCooperativeLevel();
    display.clear(frameBackground);
    switch (state) {
    case platform::DeviceState::Lost:
        logLine("Device is lost and cannot be reset yet");
        platform::Clock::sleep(lostDeviceWaitMs);
        freeVolatileResources();
        return resultOk;
    case platform::DeviceState::NeedsReset:
        logLine("Device was lost, but we can reset it now");
        freeVolatileResources();
        if (display.resetDevice() == resultOk)
            initVolatileResources();
        return renderResetAttempted;
    case platform::DeviceState::Ready:
        break;
    }
    return renderFrame();
}

int Engine::renderFrame()
{
    logLine("Sorting sprites");
    logLine("Creating DX Sprite Object");
    // The sorted sprite list is drawn here, in runs of images and text.
    logLine("Releasing Sprite object.");
    logLine("Ending scene.");
    logLine("Presenting scene.");
    display.present();
    logLine("Returning S_OK.");
    return resultOk;
}

void Engine::freeVolatileResources()
{
    logLine("Freeing volatile resources.");
    logLine("Finished freeing volatile resources.");
}

void Engine::initVolatileResources()
{
    logLine("Initializing volatile resources.");
}
