/*
 * Parses a service reply into a TinyXML document and throws SoapError unless it holds an Envelope
 * with a Body. The file's helpers match element names after the last colon, so any namespace
 * prefix passes, while the public walkers compare full names exactly. Lookups start at resultNode,
 * go down with childNamed or findChild, go across with siblingNamed and read values with text;
 * every node handed out points into the reply's own document.
 */
#include "covers/SoapReply.h"

#include "covers/SoapError.h"
#include "platform/SafeXml.h"

#include <cstring>

namespace {

// The name without its namespace prefix.
bool hasLocalName(ReplyNode node, const char* name)
{
    const char* value = node->Value();
    // strrchr finds the last colon, so "soap:Envelope" is compared as "Envelope" and a name
    // without a colon is compared whole.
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

}

std::unique_ptr<SoapReply> SoapReply::parse(const std::string& body)
{
    std::unique_ptr<SoapReply> reply(new SoapReply());
    std::string error;
    if (!platform::parseXml(reply->document, body, &error))
        throw SoapError("The reply is not XML: " + error);
    // Rejecting a reply without a Body here is what lets hasFault and resultNode use body()
    // without a null test.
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
    // A null node and an element without text both give an empty string.
    const char* text = node ? node->GetText() : nullptr;
    return text ? text : "";
}

