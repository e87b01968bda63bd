#include "platform/XmlNesting.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {
namespace {

using Byte = unsigned char;

bool isWhiteSpace(Byte c)
{
    return std::isspace(c) != 0;
}

// TinyXML takes every byte from 127 up as a letter.
bool isNameStart(Byte c)
{
    return c >= 127 || std::isalpha(c) || c == '_';
}

bool isNameCharacter(Byte c)
{
    return c >= 127 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

// The bytes TinyXML's UTF-8 reader takes as one character.
int utf8Length(Byte lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

bool startsWith(const Byte* p, std::string_view tag)
{
    return std::strncmp(reinterpret_cast<const char*>(p), tag.data(), tag.size()) == 0;
}

bool startsWithIgnoringCase(const Byte* p, std::string_view tag)
{
    for (const char c : tag) {
        if (std::tolower(*p) != c)
            return false;
        ++p;
    }
    return true;
}

// One reading of the text in a fixed order of encodings: TinyXML starts in
// UTF-8 after a byte-order mark and otherwise byte by byte until the first
// declaration of the document, which either keeps that or turns to UTF-8.
class NestingScanner {
public:
    NestingScanner(const char* text, std::size_t stopAbove, bool utf8AfterDeclaration)
        : p(reinterpret_cast<const Byte*>(text))
        , stopAbove(stopAbove)
        , utf8AfterDeclaration(utf8AfterDeclaration)
    {
    }

    std::size_t deepest() const { return deepestSeen; }

    // Follows the text until TinyXML would stop: at its end, at text beside
    // the document's nodes, or at an error.
    void run()
    {
        if (startsWith(p, "\xEF\xBB\xBF")) {
            utf8 = true;
            encodingKnown = true;
        }
        while (deepestSeen <= stopAbove && nextNode()) {
        }
    }

private:
    enum class Node { declaration, comment, cdata, unknown, element };

    bool nextNode()
    {
        p = skipWhiteSpace(p);
        if (!*p)
            return false;
        // Text beside the document's nodes ends TinyXML's reading.
        if (*p != '<')
            return !open.empty() && skipText();
        if (!open.empty() && p[1] == '/')
            return closeElement();
        switch (identify()) {
        case Node::declaration:
            return skipDeclaration();
        case Node::comment:
            skipPast(4, "-->");
            return true;
        case Node::cdata:
            skipPast(9, "]]>");
            return true;
        case Node::unknown:
            skipPast(1, ">");
            return true;
        case Node::element:
            return openElement();
        }
        return false;
    }

    Node identify() const
    {
        if (startsWithIgnoringCase(p, "<?xml"))
            return Node::declaration;
        if (startsWith(p, "<!--"))
            return Node::comment;
        if (startsWith(p, "<![CDATA["))
            return Node::cdata;
        if (startsWith(p, "<!"))
            return Node::unknown;
        if (isNameStart(p[1]))
            return Node::element;
        return Node::unknown;
    }

    const Byte* skipWhiteSpace(const Byte* at) const
    {
        while (*at) {
            if (utf8 && (startsWith(at, "\xEF\xBB\xBF") || startsWith(at, "\xEF\xBF\xBE")
                    || startsWith(at, "\xEF\xBF\xBF")))
                at += 3;
            else if (isWhiteSpace(*at))
                ++at;
            else
                break;
        }
        return at;
    }

    // Comments, CDATA sections and unknown nodes run to their end marker
    // (or the end of the text), byte by byte.
    void skipPast(std::size_t start, std::string_view end)
    {
        p += start;
        while (*p && !startsWith(p, end))
            ++p;
        if (*p)
            p += end.size();
    }

    bool skipDeclaration()
    {
        p += 5;
        while (*p) {
            if (*p == '>') {
                ++p;
                decideEncoding();
                return true;
            }
            p = skipWhiteSpace(p);
            if (!*p)
                return false;
            if (startsWithIgnoringCase(p, "version") || startsWithIgnoringCase(p, "encoding")
                || startsWithIgnoringCase(p, "standalone")) {
                if (!skipAttribute())
                    return false;
            } else {
                while (*p && *p != '>' && !isWhiteSpace(*p))
                    ++p;
            }
        }
        return false;
    }

    void decideEncoding()
    {
        if (!open.empty() || encodingKnown)
            return;
        encodingKnown = true;
        utf8 = utf8AfterDeclaration;
    }

    bool openElement()
    {
        open.emplace_back();
        deepestSeen = std::max(deepestSeen, open.size());
        p = skipWhiteSpace(p + 1);
        const Byte* name = p;
        if (!isNameStart(*p))
            return false;
        while (isNameCharacter(*p))
            ++p;
        if (!*p)
            return false;
        open.back() = std::string_view(reinterpret_cast<const char*>(name), static_cast<std::size_t>(p - name));
        while (*p) {
            p = skipWhiteSpace(p);
            if (*p == '/')
                return closeEmptyElement();
            if (*p == '>') {
                ++p;
                return true;
            }
            if (!skipAttribute())
                return false;
        }
        return false;
    }

    bool closeEmptyElement()
    {
        if (p[1] != '>')
            return false;
        p += 2;
        open.pop_back();
        return true;
    }

    bool closeElement()
    {
        const std::string_view name = open.back();
        if (std::strncmp(reinterpret_cast<const char*>(p + 2), name.data(), name.size()) != 0)
            return false;
        p = skipWhiteSpace(p + 2 + name.size());
        if (*p != '>')
            return false;
        ++p;
        open.pop_back();
        return true;
    }

    bool skipAttribute()
    {
        p = skipWhiteSpace(p);
        if (!isNameStart(*p))
            return false;
        while (isNameCharacter(*p))
            ++p;
        p = skipWhiteSpace(p);
        if (*p != '=')
            return false;
        p = skipWhiteSpace(p + 1);
        if (*p == '\'' || *p == '"')
            return skipQuotedValue();
        while (*p && !isWhiteSpace(*p) && *p != '/' && *p != '>') {
            if (*p == '\'' || *p == '"')
                return false;
            ++p;
        }
        return *p != 0;
    }

    bool skipQuotedValue()
    {
        const Byte quote = *p++;
        while (*p && *p != quote) {
            if (!skipCharacter())
                return false;
        }
        if (!*p)
            return false;
        ++p;
        // TinyXML counts a value that ends the text as an error.
        return *p != 0;
    }

    // Text between nodes runs to the next '<'.
    bool skipText()
    {
        while (*p && *p != '<') {
            if (isWhiteSpace(*p))
                ++p;
            else if (!skipCharacter())
                return false;
        }
        return *p != 0;
    }

    // One character of text or of a quoted value: a UTF-8 sequence is taken
    // whole, whatever bytes it holds; a numeric entity runs to its ';'.
    bool skipCharacter()
    {
        if (utf8 && utf8Length(*p) > 1) {
            p += utf8Length(*p);
            return true;
        }
        if (*p == '&' && p[1] == '#' && p[2])
            return skipNumericEntity();
        ++p;
        return true;
    }

    // TinyXML checks the digits back from the ';' to the nearest 'x' (or
    // '#'), so whatever lies before that is skipped unseen.
    bool skipNumericEntity()
    {
        const bool hexadecimal = p[2] == 'x';
        if (hexadecimal && !p[3])
            return false;
        const char* from = reinterpret_cast<const char*>(p + (hexadecimal ? 3 : 2));
        const char* semicolon = std::strchr(from, ';');
        if (!semicolon)
            return false;
        const char marker = hexadecimal ? 'x' : '#';
        for (const char* digit = semicolon - 1; *digit != marker; --digit) {
            if (!(hexadecimal ? std::isxdigit(static_cast<Byte>(*digit)) : std::isdigit(static_cast<Byte>(*digit))))
                return false;
        }
        p = reinterpret_cast<const Byte*>(semicolon + 1);
        return true;
    }

    const Byte* p;
    std::size_t stopAbove;
    bool utf8AfterDeclaration;
    bool utf8 = false;
    bool encodingKnown = false;
    std::vector<std::string_view> open;
    std::size_t deepestSeen = 0;
};

std::size_t deepestReading(const char* text, std::size_t stopAbove, bool utf8AfterDeclaration)
{
    NestingScanner scanner(text, stopAbove, utf8AfterDeclaration);
    scanner.run();
    return scanner.deepest();
}

}

std::size_t xmlNestingDepth(const char* text, std::size_t stopAbove)
{
    // Which encoding the declaration picks needs its attribute read as
    // TinyXML reads it; reading the rest both ways covers either answer.
    return std::max(deepestReading(text, stopAbove, false), deepestReading(text, stopAbove, true));
}

}
