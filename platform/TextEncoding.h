#pragma once

#include <string>

namespace platform {

// UTF-8 text as Windows-1252, the 8-bit code page of the game's fonts and
// texts: characters the code page lacks and malformed bytes are dropped.
std::string toWindows1252(const std::string& utf8);

}
