/*
 * Converts UTF-8 to Windows-1252 one sequence at a time: sequenceLength reads the lead byte,
 * decode checks and assembles the code point, and codeFor maps it to a single byte. Any byte that
 * starts no valid sequence is skipped alone.
 */
#include "platform/TextEncoding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {
namespace {

// The code points that Windows-1252 keeps at 0x80 to 0x9F.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> upperControlBlock{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

std::optional<unsigned char> codeFor(char32_t codePoint)
{
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte; U+0080 to U+009F match no
    // table entry and so count as unmappable.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (const auto& [unicode, code] : upperControlBlock) {
        if (unicode == codePoint)
            return code;
    }
    return std::nullopt;
}

int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms;
    // continuation bytes and leads above 0xF4 give 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The code point of the sequence at text[at]; none when it is malformed.
std::optional<char32_t> decode(const std::string& text, std::size_t at, int length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1)
        return lead;
    if (at + length > text.size())
        return std::nullopt;
    // The mask keeps the lead's payload bits: for "é" (C3 A9), 0xC3 & 0x1F gives 0x03, and the
    // loop makes (0x03 << 6) | 0x29 = 0xE9.
    char32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (E0 80 80 yields 0, below 0x800), surrogates and values past
    // 0x10FFFF.
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return codePoint;
}

}

std::string toWindows1252(const std::string& utf8, Unmappable unmappable)
{
    std::string result;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const int length = sequenceLength(static_cast<unsigned char>(utf8[at]));
        const auto codePoint = length > 0 ? decode(utf8, at, length) : std::nullopt;
        if (!codePoint) {
            // Only one byte is skipped, so the bytes after a broken lead are read again as
            // possible leads.
            ++at;
            continue;
        }
        if (const auto code = codeFor(*codePoint))
            result += static_cast<char>(*code);
        else if (unmappable == Unmappable::blank)
            result += ' ';
        at += length;
    }
    return result;
}

}
