/*
 * Checks a web address with isWebAddress, then hands it to the catcher set by catchAddresses or,
 * when none is set, to SDL_OpenURL.
 */
#include "platform/Browser.h"

#include "platform/WebAddress.h"

#include <SDL.h>

namespace platform {

namespace {

std::function<void(const std::string&)>& addressCatcher()
{
    static std::function<void(const std::string&)> catcher;
    return catcher;
}

}

bool Browser::open(const std::string& url)
{
    if (!isWebAddress(url))
        return false;
    // A set catcher takes every accepted address, so the desktop is never asked while one is set.
    if (addressCatcher()) {
        addressCatcher()(url);
        return true;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void Browser::catchAddresses(std::function<void(const std::string&)> catcher)
{
    addressCatcher() = std::move(catcher);
}

}
