/*
 * Reads the mouse for the game. initDirectInput starts the platform's event input, and initMouse
 * then binds the mouse to an engine that has a window. Each successful update copies the button
 * state and the click counts of every button into a snapshot, which the query methods read.
 * release unbinds the engine and marks input as not started, so initDirectInput and initMouse must
 * both run again.
 */
#include "engine/InputDevices.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "platform/ErrorDialog.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"

bool InputDevices::initDirectInput()
{
    inputStarted = platform::VideoSystem::startEvents();
    if (!inputStarted)
        platform::ErrorDialog::show("InitDirectInput()", "DirectInput8Create() failed!");
    return inputStarted;
}

bool InputDevices::initMouse(Engine& engine)
{
    mainLog().write("Initializing mouse.");
    // Here mouseOwner only tells whether an earlier initMouse had already bound the mouse.
    mainLog().writeString(std::string("Mouse device: ") + (mouseOwner ? "bound to a window" : "none"));
    // On failure, mouseOwner keeps whatever it held before.
    if (!inputStarted || !engine.getWindow()) {
        mainLog().write("Acquire Failed while initializing mouse!");
        return false;
    }
    mouseOwner = &engine;
    return true;
}

bool InputDevices::update()
{
    mainLog().write("Updating mouse device.");
    mainLog().write("Getting device state of mouse.");
    const platform::Window* window = mouseOwner ? mouseOwner->getWindow() : nullptr;
    if (!window || !window->hasFocus()) {
        mainLog().write("Acquire of mouse failed while updating mouse device.");
        return false;
    }
    // Only update reads the state and the click counts, so every query between two updates agrees.
    mouseState = platform::MouseButtons::advance();
    for (int button = 0; button < platform::MouseButtons::count; ++button)
        mouseClicks[static_cast<std::size_t>(button)] = platform::MouseButtons::pressClicks(button);
    mainLog().write("Acquire of mouse successful while updating mouse device.");
    return true;
}

bool InputDevices::isMouseButtonDown(int button) const
{
    // A button outside 0 to count - 1 reads as up.
    return button >= 0 && button < platform::MouseButtons::count && mouseState[button];
}

bool InputDevices::isMouseButtonUp(int button) const
{
    return !isMouseButtonDown(button);
}

int InputDevices::pressClicks(int button) const
{
    // An out-of-range button gives 1, the same as each button's starting count.
    return button >= 0 && button < platform::MouseButtons::count ? mouseClicks[static_cast<std::size_t>(button)] : 1;
}

void InputDevices::release()
{
    mouseOwner = nullptr;
    inputStarted = false;
}
