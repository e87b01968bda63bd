/*
 * Routes each window message: a destroyed window ends the program unless the start-up window is
 * being replaced; keys, mouse moves and the full-screen toggle reach the Application only once it
 * is set.
 */
#include "app/WindowProcedure.h"

#include "app/Application.h"
#include "platform/EventPump.h"
#include "shell/Screen.h"
#include "shell/ScreenDeck.h"

Application* theApplication = nullptr;
bool recreatingWindow = false;

namespace {

void windowDestroyed()
{
    if (!recreatingWindow)
        platform::EventPump::postQuit();
    // Cleared after every destruction, so only the one destruction that follows setting the flag
    // is spared.
    recreatingWindow = false;
}

}

void windowProc(const platform::Message& message)
{
    using Kind = platform::Message::Kind;
    if (message.kind == Kind::WindowDestroyed) {
        windowDestroyed();
        return;
    }
    if (!theApplication)
        return;
    switch (message.kind) {
    case Kind::Character:
        theApplication->onKey(message.character);
        break;
    case Kind::MouseMove:
        theApplication->onMouseMove(message.x, message.y);
        break;
    case Kind::ToggleFullScreen:
        // The new mode is the inverse of the inventory's current one; the current screen, if any,
        // is told afterwards so it can lay itself out again.
        theApplication->getProfiles().setWindowed(!theApplication->getInventory()->windowed);
        if (Screen* current = theApplication->getScreenDeck().getCurrent())
            current->windowModeChanged();
        break;
    default:
        break;
    }
}
