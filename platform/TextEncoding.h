#pragma once

#include <string>

namespace platform {

// What becomes of a character Windows-1252 lacks: typed text drops it, a
// name blanks it so that a name wholly of such characters keeps its place.
enum class Unmappable { drop, blank };

// UTF-8 text as Windows-1252, the 8-bit code page of the game's fonts and
// texts: malformed bytes are dropped, characters the code page lacks dropped
// or blanked.
std::string toWindows1252(const std::string& utf8, Unmappable unmappable = Unmappable::drop);

}
