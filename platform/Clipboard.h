#pragma once

#include <optional>
#include <string>

namespace platform {

// The desktop's clipboard, as text in the game's 8-bit code page.
class Clipboard {
public:
    // The clipboard's text converted as typed text is (characters the code
    // page lacks are dropped); none when it holds no text or cannot be read.
    [[nodiscard]] static std::optional<std::string> text();
    // Puts UTF-8 text on the clipboard; false when it cannot.
    static bool setText(const std::string& utf8);
};

}
