/*
 * Routes an error text to the catcher set by catchTexts, or else shows SDL's modal error box,
 * parented to the given window's SDL window when one is passed.
 */
#include "platform/ErrorDialog.h"

#include "platform/VideoSystem.h"
#include "platform/Window.h"

#include <SDL.h>

namespace platform {
namespace {

std::function<void(const std::string&)>& textCatcher()
{
    static std::function<void(const std::string&)> catcher;
    return catcher;
}

}

void ErrorDialog::show(const std::string& title, const std::string& text, const Window* over)
{
    // With neither a catcher nor a display, the text goes nowhere.
    if (textCatcher())
        textCatcher()(text);
    else if (VideoSystem::hasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), over ? over->window : nullptr);
}

void ErrorDialog::catchTexts(std::function<void(const std::string&)> catcher)
{
    textCatcher() = std::move(catcher);
}

}
