/*
 * Lookup by a screen's dynamic type, teardown, deferred deletion and the bookkeeping of the
 * current screen and of the screens to return to. take and forget make sure neither current nor
 * openedOver points at a screen leaving the deck; noteReturn and returnFrom are the halves of
 * openOver and closeOver.
 */
#include "shell/ScreenDeck.h"

#include <stdexcept>

ScreenDeck::ScreenDeck(ScreenRoles roles, Engine* engine, PlayerState* player)
    : roles(roles)
    , engine(engine)
    , player(player)
{
}

ScreenDeck::ScreenDeck(Engine* engine, PlayerState* player)
    : engine(engine)
    , player(player)
{
}

const ScreenRoles& ScreenDeck::cast() const
{
    if (!roles)
        throw std::logic_error("A screen is made before the screens' roles are known");
    return *roles;
}

ScreenDeck::~ScreenDeck()
{
    // The current pointer is cleared and the discarded screens and objects go before the live
    // ones; popping from the back then deletes the screens newest first.
    current = nullptr;
    discardedObjects.clear();
    discarded.clear();
    second.reset();
    while (!screens.empty())
        screens.pop_back();
}

void ScreenDeck::discardObject(std::shared_ptr<void> closed)
{
    discardedObjects.push_back(std::move(closed));
}

void ScreenDeck::deleteDiscarded()
{
    discardedObjects.clear();
    discarded.clear();
}

void ScreenDeck::discardSecond()
{
    if (!second)
        return;
    // Forgotten before the move, so current and openedOver hold no pointer to it; second is null
    // afterwards.
    forget(second.get());
    discarded.push_back(std::move(second));
}

Screen* ScreenDeck::findKind(const std::type_info& kind) const
{
    const std::size_t index = indexOf(kind);
    return index == screens.size() ? nullptr : screens[index].get();
}

std::size_t ScreenDeck::indexOf(const std::type_info& kind) const
{
    std::size_t index = 0;
    while (index < screens.size()) {
        const Screen& screen = *screens[index];
        // typeid of the reference gives the exact dynamic type, so a screen derived from the kind
        // asked for does not match.
        if (typeid(screen) == kind)
            break;
        ++index;
    }
    return index;
}

std::unique_ptr<Screen> ScreenDeck::take(const std::type_info& kind)
{
    const std::size_t index = indexOf(kind);
    if (index == screens.size())
        return nullptr;
    std::unique_ptr<Screen> taken = std::move(screens[index]);
    // Erasing keeps the other screens in their order of making.
    screens.erase(screens.begin() + static_cast<std::ptrdiff_t>(index));
    forget(taken.get());
    return taken;
}

void ScreenDeck::forget(const Screen* screen)
{
    if (current == screen)
        current = nullptr;
    for (auto& opened : openedOver) {
        // The entry stays, holding null, so closing that kind later leaves no current screen.
        if (opened.second == screen)
            opened.second = nullptr;
    }
}

void ScreenDeck::noteReturn(const std::type_info& kind)
{
    // For example, Options opened over the menu notes the menu; opening Options again while it is
    // current keeps that note. With no current screen, null is noted.
    if (!current || typeid(*current) != kind)
        openedOver[kind] = current;
}

void ScreenDeck::returnFrom(const std::type_info& kind)
{
    const auto found = openedOver.find(kind);
    if (found == openedOver.end())
        return;
    // The entry is erased, so a second close of the same kind leaves current as it is.
    current = found->second;
    openedOver.erase(found);
}
