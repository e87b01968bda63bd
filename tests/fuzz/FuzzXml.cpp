// The XML loader every reader of outside XML goes through (data tables,
// sprite files, web-service replies). Besides surviving, the nesting check
// must never say less than TinyXML reaches: inputs small enough to parse
// unguarded are parsed both ways and the depths compared.
#include "FuzzTarget.h"
#include "platform/SafeXml.h"
#include "platform/XmlNesting.h"

#include <cstdlib>
#include <iostream>
#include <limits>
#include <tinyxml.h>
#include <utility>
#include <vector>

namespace {

// Small enough that TinyXML's recursion fits the stack whatever the input,
// and its parent walk per element (quadratic in the depth) stays quick.
constexpr std::size_t largestUnguardedInput = 4096;

std::size_t elementDepth(const TiXmlNode& root)
{
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (const TiXmlElement* child = node->FirstChildElement(); child; child = child->NextSiblingElement())
            pending.emplace_back(child, depth + 1);
    }
    return deepest;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzzInput(data, size);
    TiXmlDocument document;
    std::string error;
    (void)platform::parseXml(document, text, &error);

    if (size > largestUnguardedInput)
        return 0;
    const std::string input = platform::xmlParserInput(text);
    TiXmlDocument unguarded;
    unguarded.Parse(input.c_str());
    const std::size_t reached = elementDepth(unguarded);
    const std::size_t counted = platform::xmlNestingDepth(input.c_str(), std::numeric_limits<std::size_t>::max());
    if (reached > counted) {
        std::cerr << "TinyXML nested " << reached << " elements deep, the check counted " << counted << "\n";
        std::abort();
    }
    return 0;
}
