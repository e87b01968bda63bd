/*
 * Records the ids of windows that got an expose event, through an SDL event watch added at
 * construction and removed at destruction, and waits for one by running a caller's turn.
 */
#include "e2e/ExposeWatch.h"

#include <SDL.h>

#include <chrono>

namespace {

constexpr auto exposeLimit = std::chrono::seconds(60);
constexpr int leastTurns = 50;

}

ExposeWatch::ExposeWatch()
{
    SDL_AddEventWatch(note, this);
}

ExposeWatch::~ExposeWatch()
{
    SDL_DelEventWatch(note, this);
}

bool ExposeWatch::exposed(std::uint32_t windowId) const
{
    return exposedWindows.count(windowId) > 0;
}

bool ExposeWatch::waitUntilShown(std::uint32_t windowId, const std::function<void()>& turn) const
{
    const auto limit = std::chrono::steady_clock::now() + exposeLimit;
    // The first fifty turns run even after the window is exposed, so exposes that come later are
    // read too.
    for (int turns = 0; turns < leastTurns || (!exposed(windowId) && std::chrono::steady_clock::now() < limit);
         ++turns) {
        turn();
        SDL_Delay(20);
    }
    return exposed(windowId);
}

int ExposeWatch::note(void* watch, SDL_Event* event)
{
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED)
        static_cast<ExposeWatch*>(watch)->exposedWindows.insert(event->window.windowID);
    return 0;
}
