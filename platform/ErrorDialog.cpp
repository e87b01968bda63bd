#include "platform/ErrorDialog.h"

#include "platform/VideoSystem.h"
#include "platform/Window.h"

#include <SDL.h>

namespace platform {

void ErrorDialog::show(const std::string& title, const std::string& text, const Window* over)
{
    if (VideoSystem::hasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), over ? over->window : nullptr);
}

}
