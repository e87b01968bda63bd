/*
 * Normalises XML text the way TinyXML's own loader would, then parses it under a nesting-depth
 * limit, and for files a size limit, so that outside documents meet these checks before TinyXML's
 * recursive parser sees them. loadXmlFile reads the file and hands its text to parseXml, which
 * prepares it with xmlParserInput and checks depth before parsing.
 */
#include "platform/SafeXml.h"

#include "platform/XmlNesting.h"

#include <fstream>
#include <iterator>
#include <tinyxml.h>

namespace platform {
namespace {

// Stores the reason only when the caller asked for one, and always yields false so that a failure
// can be returned directly.
bool fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

}

std::string xmlParserInput(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::string input;
    input.reserve(text.size() + 1 + xmlPadding);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            input += text[i];
            continue;
        }
        // A CR LF pair or a lone CR becomes one LF: "a\r\nb\rc" becomes "a\nb\nc".
        input += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    input.append(1 + xmlPadding, '\0');
    return input;
}

bool parseXml(TiXmlDocument& document, std::string_view text, std::string* error)
{
    document.Clear();
    const std::string input = xmlParserInput(text);
    // Depth is measured on the same prepared buffer the parser will read, so both see the same
    // elements.
    if (xmlNestingDepth(input.c_str(), maxXmlDepth) > maxXmlDepth)
        return fail(error, "elements nested deeper than " + std::to_string(maxXmlDepth));
    document.Parse(input.c_str());
    if (document.Error())
        return fail(error, document.ErrorDesc());
    return true;
}

bool loadXmlFile(TiXmlDocument& document, const std::filesystem::path& file, std::string* error)
{
    document.Clear();
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (sizeError)
        return fail(error, "cannot read " + file.string() + ": " + sizeError.message());
    if (size > maxXmlFileSize)
        return fail(error, file.string() + " is larger than " + std::to_string(maxXmlFileSize) + " bytes");
    // Opened in binary so that line endings reach xmlParserInput unchanged.
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return fail(error, "cannot open " + file.string());
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad())
        return fail(error, "cannot read " + file.string());
    return parseXml(document, text, error);
}

}
