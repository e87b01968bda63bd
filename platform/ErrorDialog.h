#pragma once

#include <functional>
#include <string>

namespace platform {

class Window;

// A message box for errors the player must see. Shown only where a display
// exists (never under the headless driver); waits until it is closed. Over
// the given window, so a full-screen game cannot hide it.
class ErrorDialog {
public:
    static void show(const std::string& title, const std::string& text, const Window* over = nullptr);

    // Texts go to the catcher instead of a box (tests use it); an empty
    // catcher shows them again.
    static void catchTexts(std::function<void(const std::string&)> catcher);
};

}
