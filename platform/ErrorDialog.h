#pragma once

#include <string>

namespace platform {

// A message box for errors the player must see. Shown only where a display
// exists (never under the headless driver); waits until it is closed.
class ErrorDialog {
public:
    static void show(const std::string& title, const std::string& text);
};

}
