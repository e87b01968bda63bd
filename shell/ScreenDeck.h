#pragma once

#include "shell/Screen.h"
#include "shell/ScreenRoles.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

class Engine;
class PlayerState;

// Owns every screen, at most one of each kind, and is the only one that
// changes the current screen, the one that gets input and the per-frame
// update. Screens are made with the roles of the application (each takes
// those it names), the engine and the player state, followed by whatever
// else their kind needs.
// Beside them it has a slot for a second screen of a kind it already holds
// (the singles level's playing screen beside the game's), found only through
// the operations named for it.
// A screen may be closed by its own button, so a discarded screen is only
// deleted once the idle pass is over (deleteDiscarded).
class ScreenDeck {
public:
    ScreenDeck(ScreenRoles roles, Engine* engine, PlayerState* player);
    // The roles come later (setRoles), before the first screen is made:
    // those who play them keep the deck.
    ScreenDeck(Engine* engine, PlayerState* player);
    // The screens go in the reverse order of their making.
    ~ScreenDeck();
    ScreenDeck(const ScreenDeck&) = delete;
    ScreenDeck& operator=(const ScreenDeck&) = delete;

    // The screen of that kind, made on first use (with these arguments).
    template <class Kind, class... Arguments>
    Kind& get(Arguments&&... arguments);
    // Null when there is no screen of that kind.
    template <class Kind>
    Kind* find() const;
    // The screen of that kind (made on first use) becomes current and shows.
    template <class Kind, class... Arguments>
    Kind& switchTo(Arguments&&... arguments);
    // A new screen of that kind (one already there is discarded) becomes
    // current over the current one, without a show: it is drawn over it.
    template <class Kind, class... Arguments>
    Kind& openOver(Arguments&&... arguments);
    // Discards the screen of that kind; the screen it was opened over is
    // current again, when it is still there (else there is none).
    template <class Kind>
    void closeOver();
    // Deletes the screen of that kind now: none of its callbacks may be
    // running. When it was current there is no current screen.
    template <class Kind>
    void remove();
    // The same, with the deletion left to the end of the idle pass.
    template <class Kind>
    void discard();

    // The second screen (made when there is none, with these arguments)
    // becomes current and shows.
    template <class Kind, class... Arguments>
    Kind& switchToSecond(Arguments&&... arguments);
    // Null when there is no second screen of that kind.
    template <class Kind>
    Kind* findSecond() const;
    // The second screen is discarded (deleted once the pass is over); when
    // it was current there is no current screen.
    void discardSecond();

    void setRoles(const ScreenRoles& cast) { roles.emplace(cast); }
    Screen* getCurrent() const { return current; }
    // Anything else closed by its own button, deleted with the discarded
    // screens.
    void discardObject(std::shared_ptr<void> closed);
    void deleteDiscarded();

private:
    Screen* findKind(const std::type_info& kind) const;
    // The place of the screen of that kind; the end when there is none.
    std::size_t indexOf(const std::type_info& kind) const;
    // The screen unlinked from the deck, no longer current nor a screen to
    // return to; null when absent.
    std::unique_ptr<Screen> take(const std::type_info& kind);
    // It is no longer current nor a screen to return to.
    void forget(const Screen* screen);
    // Notes the current screen as the one a screen of that kind returns to,
    // unless it is of that kind itself (opened again: the old note holds).
    void noteReturn(const std::type_info& kind);
    void returnFrom(const std::type_info& kind);
    // std::logic_error before setRoles.
    const ScreenRoles& cast() const;

    std::optional<ScreenRoles> roles;
    Engine* engine;
    PlayerState* player;
    std::vector<std::unique_ptr<Screen>> screens;
    std::unique_ptr<Screen> second;
    std::vector<std::unique_ptr<Screen>> discarded;
    std::vector<std::shared_ptr<void>> discardedObjects;
    Screen* current = nullptr;
    // For each kind opened over another screen, the screen beneath it.
    std::map<std::type_index, Screen*> openedOver;
};

template <class Kind, class... Arguments>
Kind& ScreenDeck::get(Arguments&&... arguments)
{
    if (Kind* screen = find<Kind>())
        return *screen;
    // A screen may switch screens while it is being made.
    auto made = std::make_unique<Kind>(cast(), engine, player, std::forward<Arguments>(arguments)...);
    Kind& screen = *made;
    screens.push_back(std::move(made));
    return screen;
}

template <class Kind>
Kind* ScreenDeck::find() const
{
    return static_cast<Kind*>(findKind(typeid(Kind)));
}

template <class Kind, class... Arguments>
Kind& ScreenDeck::switchTo(Arguments&&... arguments)
{
    Kind& screen = get<Kind>(std::forward<Arguments>(arguments)...);
    current = &screen;
    screen.show();
    return screen;
}

template <class Kind, class... Arguments>
Kind& ScreenDeck::openOver(Arguments&&... arguments)
{
    noteReturn(typeid(Kind));
    discard<Kind>();
    Kind& screen = get<Kind>(std::forward<Arguments>(arguments)...);
    current = &screen;
    return screen;
}

template <class Kind>
void ScreenDeck::closeOver()
{
    discard<Kind>();
    returnFrom(typeid(Kind));
}

template <class Kind, class... Arguments>
Kind& ScreenDeck::switchToSecond(Arguments&&... arguments)
{
    if (!findSecond<Kind>()) {
        discardSecond();
        second = std::make_unique<Kind>(cast(), engine, player, std::forward<Arguments>(arguments)...);
    }
    current = second.get();
    current->show();
    return static_cast<Kind&>(*current);
}

template <class Kind>
Kind* ScreenDeck::findSecond() const
{
    if (!second)
        return nullptr;
    Screen& screen = *second;
    return typeid(screen) == typeid(Kind) ? static_cast<Kind*>(&screen) : nullptr;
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
