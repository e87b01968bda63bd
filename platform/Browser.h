#pragma once

#include <functional>
#include <string>

namespace platform {

// The desktop's web browser, for pages the player asks to see.
class Browser {
public:
    // Hands an http or https address to the desktop (no shell in between);
    // any other address, or one holding control characters, is refused.
    // True when the desktop was asked: that says nothing of a browser
    // actually showing the page.
    [[nodiscard]] static bool open(const std::string& url);

    // Addresses go to the catcher instead of the desktop (tests use it); an
    // empty catcher gives them to the desktop again.
    static void catchAddresses(std::function<void(const std::string&)> catcher);
};

}
