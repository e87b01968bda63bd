/*
 * Reads the clipboard's UTF-8 text through SDL and converts it with toWindows1252; writing passes
 * the UTF-8 text to SDL unchanged.
 */
#include "platform/Clipboard.h"

#include "platform/TextEncoding.h"

#include <SDL.h>

#include <memory>

namespace platform {

std::optional<std::string> Clipboard::text()
{
    if (!SDL_HasClipboardText())
        return std::nullopt;
    // SDL allocates the returned text; the unique_ptr frees it with SDL_free on every return path.
    const std::unique_ptr<char, decltype(&SDL_free)> utf8(SDL_GetClipboardText(), SDL_free);
    if (!utf8 || !*utf8)
        return std::nullopt;
    return toWindows1252(utf8.get());
}

bool Clipboard::setText(const std::string& utf8)
{
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

}
