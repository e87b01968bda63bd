/*
 * Builds SDL events shaped like the desktop's and pushes them on SDL's queue, where EventPump
 * later translates them as it does real input. Each push first makes sure the event subsystem
 * runs, and throws std::runtime_error when starting it or queueing fails. Unknown key names and
 * mouse buttons throw std::invalid_argument before anything is queued.
 */
#include "platform/EventInjector.h"

#include "platform/EventPump.h"
#include "platform/MouseButtons.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

void push(SDL_Event& event)
{
    if (!VideoSystem::startEvents())
        throw std::runtime_error("Cannot start the event queue: " + VideoSystem::lastError());
    if (SDL_PushEvent(&event) != 1)
        throw std::runtime_error("Cannot queue an event: " + VideoSystem::lastError());
}

// Maps the flags to SDL's left-hand modifier bits; EventPump tests KMOD_CTRL and KMOD_ALT, which
// include either side.
Uint16 modifierBits(unsigned modifiers)
{
    Uint16 bits = KMOD_NONE;
    if (modifiers & EventInjector::Shift)
        bits |= KMOD_LSHIFT;
    if (modifiers & EventInjector::Ctrl)
        bits |= KMOD_LCTRL;
    if (modifiers & EventInjector::Alt)
        bits |= KMOD_LALT;
    return bits;
}

void pushWindowEvent(const Window& window, SDL_WindowEventID what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = window.id();
    push(event);
}

// The length of the next piece of text an event holds, ending on a
// character boundary.
std::size_t pieceLength(const std::string& text, std::size_t at)
{
    // SDL_TEXTINPUTEVENT_TEXT_SIZE counts the terminating zero, so a piece holds one byte fewer.
    std::size_t length = std::min<std::size_t>(text.size() - at, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    // Steps back while the byte just after the piece is a UTF-8 continuation byte (10xxxxxx), so
    // no character is split. Example: with 31 bytes allowed and a two-byte character at bytes 30
    // and 31, length drops from 31 to 30 and that character starts the next piece.
    while (at + length < text.size() && length > 0 && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        --length;
    return length;
}

}

void EventInjector::text(const std::string& utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = pieceLength(utf8, at);
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The zero-initialised event keeps the copied piece zero-terminated.
        std::memcpy(event.text.text, utf8.data() + at, length);
        push(event);
        at += length;
    }
}

void EventInjector::keyDown(const std::string& keyName, unsigned modifiers, bool repeat)
{
    const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
    if (key == SDLK_UNKNOWN)
        throw std::invalid_argument("Unknown key name: " + keyName);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    // EventPump toggles full screen only on an Alt+Enter press whose repeat is 0.
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    // The scancode is derived from the keycode through SDL's current keyboard mapping.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifierBits(modifiers);
    push(event);
}

void EventInjector::mouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // The coordinates reach the game unchanged as the MouseMove message's x and y.
    event.motion.x = x;
    event.motion.y = y;
    push(event);
}

void EventInjector::mouseButton(int button, bool down, int clicks)
{
    // Indexed in MouseButtons order: left, right, middle, the same order EventPump's buttonIndex
    // maps back to.
    static constexpr Uint8 sdlButtons[MouseButtons::count] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if (button < 0 || button >= MouseButtons::count)
        throw std::invalid_argument("No such mouse button");
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = sdlButtons[button];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Values above 255 wrap in the cast to Uint8.
    event.button.clicks = static_cast<Uint8>(clicks);
    push(event);
}

void EventInjector::windowClose(const Window& window)
{
    pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

void EventInjector::windowFocus(const Window& window, bool focused)
{
    pushWindowEvent(window, focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void EventInjector::windowMinimised(const Window& window, bool minimised)
{
    pushWindowEvent(window, minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}

void EventInjector::windowExposed(const Window& window)
{
    pushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
}

void EventInjector::renderDeviceReset()
{
    SDL_Event event{};
    // EventPump handles this by invalidating every GpuTexture and redrawing all renderers.
    event.type = SDL_RENDER_DEVICE_RESET;
    push(event);
}

void EventInjector::quit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

void EventInjector::discardAll()
{
    // Mouse buttons are cleared as well, since EventPump records button changes in MouseButtons
    // rather than queueing messages for them.
    EventPump::discardAll();
    MouseButtons::clear();
}

}
