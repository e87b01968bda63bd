/*
 * Keeps a property's min and max both as written and as parsed by plainNumber. A bound that does
 * not parse leaves the range invalid, and an invalid range holds no value. plainNumber trims
 * blanks and checks the sign, digits and optional point by hand. Only then does it convert with
 * strtod.
 */
#include "engine/PropertyRange.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

bool isBlank(char letter)
{
    // The cast to unsigned char keeps negative chars inside the range that isspace and isdigit
    // accept.
    return std::isspace(static_cast<unsigned char>(letter)) != 0;
}

bool isDigit(char letter)
{
    return std::isdigit(static_cast<unsigned char>(letter)) != 0;
}

// Past the digits from at; how many there were.
std::size_t skipDigits(const std::string& text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at - start;
}

}

PropertyRange::PropertyRange(std::string minText, std::string maxText)
    : lowText(std::move(minText))
    , highText(std::move(maxText))
    , low(plainNumber(lowText))
    , high(plainNumber(highText))
{
}

bool PropertyRange::isValid() const
{
    return low && high && *low <= *high;
}

bool PropertyRange::holds(double value) const
{
    return isValid() && value >= *low && value <= *high;
}

std::string PropertyRange::describe() const
{
    return "from " + lowText + " to " + highText;
}

std::optional<double> PropertyRange::plainNumber(const std::string& text)
{
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    std::size_t end = text.size();
    while (end > first && isBlank(text[end - 1]))
        --end;
    const std::string number = text.substr(first, end - first);
    std::size_t at = 0;
    // At most one sign, and only at the start.
    if (at < number.size() && (number[at] == '-' || number[at] == '+'))
        ++at;
    std::size_t digits = skipDigits(number, at);
    if (at < number.size() && number[at] == '.') {
        ++at;
        digits += skipDigits(number, at);
    }
    // For example, "2." has one digit and passes, "." and "-" have none, and in "1e5" the scan
    // stops at 'e', so at falls short of the size.
    if (digits == 0 || at != number.size())
        return std::nullopt;
    // The text was checked as a whole, so strtod reads all of it; a very long digit string can
    // still overflow to infinity, which is refused.
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
