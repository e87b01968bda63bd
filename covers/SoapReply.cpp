#include "covers/SoapReply.h"

#include "covers/SoapError.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// TinyXML reads a little past the end of some constructs; the copy it
// parses ends in zeros.
constexpr std::size_t parserPadding = 16;

// The name without its namespace prefix.
bool hasLocalName(ReplyNode node, const char* name)
{
    const char* value = node->Value();
    const char* colon = std::strrchr(value, ':');
    return std::strcmp(colon ? colon + 1 : value, name) == 0;
}

ReplyNode childWithLocalName(ReplyNode parent, const char* name)
{
    for (ReplyNode child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (hasLocalName(child, name))
            return child;
    }
    return nullptr;
}

bool startsWith(const std::string& text, std::size_t at, const char* prefix)
{
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Where the markup that opens at `at` ends, "" when it never does; a quoted
// attribute value may hold '>'.
std::size_t tagEnd(const std::string& xml, std::size_t at)
{
    char quote = '\0';
    for (std::size_t i = at + 1; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote != '\0') {
            if (c == quote)
                quote = '\0';
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// Past the end of a construct that holds no elements: a comment, a CDATA
// section, a declaration or a closing tag.
std::size_t skipNonElement(const std::string& xml, std::size_t at)
{
    std::size_t end = std::string::npos;
    if (startsWith(xml, at, "<!--"))
        end = xml.find("-->", at + 4);
    else if (startsWith(xml, at, "<![CDATA["))
        end = xml.find("]]>", at + 9);
    else
        end = xml.find('>', at + 1);
    return end == std::string::npos ? xml.size() : end + 1;
}

}

std::unique_ptr<SoapReply> SoapReply::parse(const std::string& body)
{
    if (nestsDeeperThan(body, maxNesting))
        throw SoapError("The reply nests deeper than " + std::to_string(maxNesting) + " elements.");
    std::vector<char> padded(body.begin(), body.end());
    padded.resize(body.size() + parserPadding, '\0');
    std::unique_ptr<SoapReply> reply(new SoapReply());
    reply->document.Parse(padded.data(), nullptr, TIXML_ENCODING_UTF8);
    if (reply->document.Error())
        throw SoapError(std::string("The reply is not XML: ") + reply->document.ErrorDesc());
    if (!reply->body())
        throw SoapError("The reply is not a SOAP envelope.");
    return reply;
}

ReplyNode SoapReply::body() const
{
    ReplyNode envelope = document.RootElement();
    if (!envelope || !hasLocalName(envelope, "Envelope"))
        return nullptr;
    return childWithLocalName(envelope, "Body");
}

bool SoapReply::hasFault() const
{
    return childWithLocalName(body(), "Fault") != nullptr;
}

ReplyNode SoapReply::resultNode() const
{
    ReplyNode response = body()->FirstChildElement();
    return response ? response->FirstChildElement() : nullptr;
}

ReplyNode SoapReply::siblingNamed(ReplyNode from, const std::string& name)
{
    for (ReplyNode node = from; node; node = node->NextSiblingElement()) {
        if (node->ValueStr() == name)
            return node;
    }
    throw SoapError("The reply has no element " + name + " where one is needed.");
}

ReplyNode SoapReply::childNamed(ReplyNode parent, const std::string& name)
{
    if (!parent)
        throw SoapError("The reply has no element " + name + " where one is needed.");
    return siblingNamed(parent->FirstChildElement(), name);
}

ReplyNode SoapReply::findChild(ReplyNode parent, const std::string& name)
{
    for (ReplyNode node = parent ? parent->FirstChildElement() : nullptr; node; node = node->NextSiblingElement()) {
        if (node->ValueStr() == name)
            return node;
    }
    return nullptr;
}

std::string SoapReply::text(ReplyNode node)
{
    const char* text = node ? node->GetText() : nullptr;
    return text ? text : "";
}

// Counts element levels the way the parser will meet them; a start tag
// that ends in "/>" opens no level.
bool SoapReply::nestsDeeperThan(const std::string& xml, int limit)
{
    int depth = 0;
    std::size_t at = xml.find('<');
    while (at != std::string::npos) {
        const char next = at + 1 < xml.size() ? xml[at + 1] : '\0';
        if (next == '/' || next == '!' || next == '?') {
            if (next == '/')
                depth = std::max(0, depth - 1);
            at = xml.find('<', skipNonElement(xml, at));
            continue;
        }
        const std::size_t end = tagEnd(xml, at);
        if (end == std::string::npos)
            return depth + 1 > limit;
        if (xml[end - 1] != '/' && ++depth > limit)
            return true;
        at = xml.find('<', end + 1);
    }
    return false;
}
