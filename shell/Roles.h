#pragma once

#include "shell/ScreenRoles.h"

#include <tuple>

// The roles of the application that one screen sees: those it names, and
// the host every screen has, which its base takes. Made from the roles the
// screen deck hands out, so that a screen names in its constructor what it
// asks of the application and keeps nothing else.
template <class... Role>
class Roles {
public:
    Roles(const ScreenRoles& cast)
        : host(cast)
        , roles(&cast.get<Role>()...)
    {
    }
    // Fewer of the roles a screen was given, for its base.
    template <class... Given>
    Roles(const Roles<Given...>& given)
        : host(given)
        , roles(&given.template get<Role>()...)
    {
    }

    template <class Wanted>
    Wanted& get() const
    {
        return *std::get<Wanted*>(roles);
    }
    operator ScreenHost*() const { return host; }

private:
    ScreenHost* host;
    std::tuple<Role*...> roles;
};
