#pragma once

#include <cstddef>

namespace platform {

// Zero bytes that must follow the terminating zero of a text handed to
// TinyXML or to xmlNestingDepth: TinyXML's UTF-8 reader steps up to three
// bytes past the end of a text that ends inside a multi-byte character.
constexpr std::size_t xmlPadding = 16;

// How many elements TinyXML would have open at once (its recursion depth)
// while it parses the text, found without recursion by reading the text the
// way TinyXML 2.6 reads it: its node kinds, attribute quoting, entities, the
// UTF-8 characters it skips whole and the encoding its declaration picks.
// Never less than the depth TinyXML reaches; the scan stops once the depth
// passes stopAbove. The text ends in a zero byte followed by xmlPadding more.
std::size_t xmlNestingDepth(const char* text, std::size_t stopAbove);

}
