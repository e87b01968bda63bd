/*
 * Drains SDL's queue into a deque of pending messages. poll translates events only until one
 * message is waiting, then hands out the oldest. pollEnding translates everything queued and
 * removes only the first Quit or WindowDestroyed. Translation also updates state without queueing
 * anything: buttons go to MouseButtons, focus and minimised changes go to the matching Window, and
 * render resets invalidate every GpuTexture and redraw all renderers.
 */
#include "platform/EventPump.h"

#include "platform/MouseButtons.h"
#include "platform/TextEncoding.h"
#include "platform/GpuTexture.h"
#include "platform/Renderer.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

namespace platform {
namespace {

// The 8-bit codes that key presses produce: the ASCII control codes for these keys.
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t tab = 9;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t escape = 27;
constexpr std::uint8_t paste = 22; // Ctrl+V

// Messages translated but not yet handed out, oldest first; poll and pollEnding both take from it.
std::deque<Message> pending;
// The text that follows a key pressed with Alt belongs to that key.
bool swallowText = false;

Uint32 windowDestroyedEvent()
{
    // Registered once, on first use, so posting and translating agree on the type number.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

void push(SDL_Event& event)
{
    // Posting does nothing when the event subsystem cannot be started.
    if (VideoSystem::startEvents())
        SDL_PushEvent(&event);
}

void queue(Message::Kind kind, std::uint8_t character = 0, int x = 0, int y = 0)
{
    pending.push_back(Message{kind, character, x, y});
}

bool isEnter(SDL_Keycode key)
{
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

std::uint8_t controlCode(const SDL_Keysym& key)
{
    if (key.sym == SDLK_BACKSPACE)
        return backspace;
    if (key.sym == SDLK_TAB)
        return tab;
    if (isEnter(key.sym))
        return enter;
    if (key.sym == SDLK_ESCAPE)
        return escape;
    if (key.sym == SDLK_v && (key.mod & KMOD_CTRL))
        return paste;
    return 0;
}

void keyDown(const SDL_KeyboardEvent& key)
{
    // Every key press sets or clears the flag, so a press without Alt lets its text through again.
    swallowText = (key.keysym.mod & KMOD_ALT) != 0;
    if (swallowText) {
        // Repeats are ignored, so holding Alt+Enter toggles only once.
        if (isEnter(key.keysym.sym) && !key.repeat)
            queue(Message::Kind::ToggleFullScreen);
        return;
    }
    // These keys' codes come from the key press itself, repeats included, rather than from text
    // input.
    if (const std::uint8_t code = controlCode(key.keysym))
        queue(Message::Kind::Character, code);
}

void textInput(const char* text)
{
    // The whole text event after an Alt press is dropped; clearing the flag lets later text
    // through.
    if (swallowText) {
        swallowText = false;
        return;
    }
    for (const char character : toWindows1252(text)) {
        const auto code = static_cast<std::uint8_t>(character);
        // Codes below 0x20 and 0x7F are dropped, so control codes reach the game only from key
        // presses.
        if (code >= 0x20 && code != 0x7F)
            queue(Message::Kind::Character, code);
    }
}

int buttonIndex(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // Other buttons give -1, which is still passed to MouseButtons::record.
        return -1;
    }
}

// What the window system showed may be gone or rescaled: draw it again.
bool needsRedraw(Uint8 windowEvent)
{
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        return true;
    default:
        return false;
    }
}

void windowEvent(const SDL_WindowEvent& event)
{
    // A close request only queues WindowDestroyed; redraws and window state are not touched.
    if (event.event == SDL_WINDOWEVENT_CLOSE) {
        queue(Message::Kind::WindowDestroyed);
        return;
    }
    // The redraw happens even for a window ID that Window::find does not know.
    if (needsRedraw(event.event))
        Renderer::redrawAll();
    Window* window = Window::find(event.windowID);
    if (!window)
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        window->noteFocus(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        window->noteMinimised(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // Maximising also counts as no longer minimised.
    case SDL_WINDOWEVENT_MAXIMIZED:
        window->noteMinimised(false);
        break;
    default:
        break;
    }
}

void translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        queue(Message::Kind::Quit);
        break;
    case SDL_MOUSEMOTION:
        queue(Message::Kind::MouseMove, 0, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        MouseButtons::record(buttonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN, event.button.clicks);
        break;
    case SDL_KEYDOWN:
        keyDown(event.key);
        break;
    case SDL_TEXTINPUT:
        textInput(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        windowEvent(event.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The renderer lost its textures, so they must upload again and every view must be drawn
        // again.
        GpuTexture::invalidateAll();
        Renderer::redrawAll();
        break;
    default:
        // The registered type is known only at run time, so it is matched here instead of as a
        // case label.
        if (event.type == windowDestroyedEvent())
            queue(Message::Kind::WindowDestroyed);
        break;
    }
}

}

bool EventPump::poll(Message& message)
{
    SDL_Event event;
    // Stops translating as soon as one message is waiting, leaving the remaining events on SDL's
    // queue.
    while (pending.empty()) {
        if (!SDL_PollEvent(&event))
            return false;
        translate(event);
    }
    message = pending.front();
    pending.pop_front();
    return true;
}

bool EventPump::pollEnding(Message& message)
{
    SDL_Event event;
    // Empties SDL's queue first, so an ending request that waits behind other events is still
    // found.
    while (SDL_PollEvent(&event))
        translate(event);
    const auto ending = std::find_if(pending.begin(), pending.end(), [](const Message& waiting) {
        return waiting.kind == Message::Kind::Quit || waiting.kind == Message::Kind::WindowDestroyed;
    });
    if (ending == pending.end())
        return false;
    message = *ending;
    // Only the ending message is removed; messages before and after it keep their order for poll.
    pending.erase(ending);
    return true;
}

void EventPump::postQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

void EventPump::postWindowDestroyed()
{
    SDL_Event event{};
    event.type = windowDestroyedEvent();
    push(event);
}

void EventPump::discardAll()
{
    // Covers every event type, including the registered one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    pending.clear();
    // Cleared so that an Alt press from before the flush cannot swallow later text.
    swallowText = false;
}

}
