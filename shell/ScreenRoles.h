#pragma once

#include "shell/AlbumCovers.h"
#include "shell/CollectionFlow.h"
#include "shell/GameFlow.h"
#include "shell/MenuFlow.h"
#include "shell/PlayerSettings.h"
#include "shell/PlayingHost.h"
#include "shell/ScreenHost.h"

#include <tuple>

// Every role a screen may be given, and who plays each. The screen deck
// hands them to each screen it makes, which keeps the ones it names
// (Roles). Made from the players of the roles, or from one that plays them
// all (a test's host).
class ScreenRoles {
public:
    ScreenRoles(ScreenHost& host, MenuFlow& menus, GameFlow& game, PlayingHost& playing,
        CollectionFlow& collection, AlbumCovers& covers, PlayerSettings& settings)
        : roles(&host, &menus, &game, &playing, &collection, &covers, &settings)
    {
    }
    template <class Cast>
    ScreenRoles(Cast* cast)
        : ScreenRoles(*cast, *cast, *cast, *cast, *cast, *cast, *cast)
    {
    }

    template <class Role>
    Role& get() const
    {
        return *std::get<Role*>(roles);
    }
    // What every screen has: the screens' base takes it.
    operator ScreenHost*() const { return &get<ScreenHost>(); }

private:
    std::tuple<ScreenHost*, MenuFlow*, GameFlow*, PlayingHost*, CollectionFlow*, AlbumCovers*, PlayerSettings*> roles;
};
