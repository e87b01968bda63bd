#pragma once

#include "shell/Screen.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

class Engine;
class PlayerState;
class ScreenHost;

// Owns every screen, at most one of each kind, and is the only one that
// changes the current screen, the one that gets input and the per-frame
// update. Screens are made with the host, the engine and the player state.
// A screen may be closed by its own button, so a discarded screen is only
// deleted once the idle pass is over (deleteDiscarded).
class ScreenDeck {
public:
    ScreenDeck(ScreenHost* host, Engine* engine, PlayerState* player);
    // The screens go in the reverse order of their making.
    ~ScreenDeck();
    ScreenDeck(const ScreenDeck&) = delete;
    ScreenDeck& operator=(const ScreenDeck&) = delete;

    // The screen of that kind, made on first use.
    template <class Kind>
    Kind& get();
    // Null when there is no screen of that kind.
    template <class Kind>
    Kind* find() const;
    // The screen of that kind (made on first use) becomes current and shows.
    template <class Kind>
    Kind& switchTo();
    // Deletes the screen of that kind now: none of its callbacks may be
    // running. When it was current there is no current screen.
    template <class Kind>
    void remove();
    // The same, with the deletion left to the end of the idle pass.
    template <class Kind>
    void discard();

    Screen* getCurrent() const { return current; }
    // Anything else closed by its own button, deleted with the discarded
    // screens.
    void discardObject(std::shared_ptr<void> closed);
    void deleteDiscarded();

private:
    Screen* findKind(const std::type_info& kind) const;
    // The place of the screen of that kind; the end when there is none.
    std::size_t indexOf(const std::type_info& kind) const;
    // The screen unlinked from the deck, no longer current; null when absent.
    std::unique_ptr<Screen> take(const std::type_info& kind);

    ScreenHost* host;
    Engine* engine;
    PlayerState* player;
    std::vector<std::unique_ptr<Screen>> screens;
    std::vector<std::unique_ptr<Screen>> discarded;
    std::vector<std::shared_ptr<void>> discardedObjects;
    Screen* current = nullptr;
};

template <class Kind>
Kind& ScreenDeck::get()
{
    if (Kind* screen = find<Kind>())
        return *screen;
    // A screen may switch screens while it is being made.
    auto made = std::make_unique<Kind>(host, engine, player);
    Kind& screen = *made;
    screens.push_back(std::move(made));
    return screen;
}

template <class Kind>
Kind* ScreenDeck::find() const
{
    return static_cast<Kind*>(findKind(typeid(Kind)));
}

template <class Kind>
Kind& ScreenDeck::switchTo()
{
    Kind& screen = get<Kind>();
    current = &screen;
    screen.show();
    return screen;
}

template <class Kind>
void ScreenDeck::remove()
{
    take(typeid(Kind));
}

template <class Kind>
void ScreenDeck::discard()
{
    if (std::unique_ptr<Screen> screen = take(typeid(Kind)))
        discarded.push_back(std::move(screen));
}
