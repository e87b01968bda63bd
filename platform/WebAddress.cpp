#include "platform/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               // Only the text side is lowered, so each prefix must be given in lower case.
               return wanted == std::tolower(static_cast<unsigned char>(given));
           });
}

bool isControl(char character)
{
    const auto code = static_cast<unsigned char>(character);
    // Bytes from 0x80 up pass, so UTF-8 in an address is kept.
    return code < 0x20 || code == 0x7F;
}

}

bool isWebAddress(const std::string& url)
{
    return (startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://"))
        && std::none_of(url.begin(), url.end(), isControl);
}

}
