#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class TiXmlDocument;

namespace platform {

// Documents nested deeper are refused before TinyXML, which parses
// recursively, can run out of stack on them.
constexpr std::size_t maxXmlDepth = 256;
// Larger files are refused before they are read.
constexpr std::uintmax_t maxXmlFileSize = 16 * 1024 * 1024;

// The text as TinyXML's own file loader hands it to the parser (CR LF and
// a lone CR become LF, the text ends at its first zero byte), followed by
// the zero bytes that keep the parser inside the buffer.
std::string xmlParserInput(std::string_view text);

// Parses the text into the document (emptied first). False, with the reason
// in error when one is given, for text TinyXML cannot parse and for elements
// nested deeper than maxXmlDepth. Every reader of XML from outside (data
// files, sprite files, web-service replies) parses through here.
[[nodiscard]] bool parseXml(TiXmlDocument& document, std::string_view text, std::string* error = nullptr);
// The same for a file; also false when it cannot be read or is larger than
// maxXmlFileSize.
[[nodiscard]] bool loadXmlFile(TiXmlDocument& document, const std::filesystem::path& file,
    std::string* error = nullptr);

}
