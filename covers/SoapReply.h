#pragma once

#include <tinyxml.h>

#include <memory>
#include <string>

// An element of a reply, walked by name, first child, next sibling and text.
// It lives as long as the reply it came from.
using ReplyNode = const TiXmlElement*;

// The service's answer read as a SOAP envelope: the reader a lookup hands
// to its caller. Element names are compared exactly, except the envelope's
// own (Envelope, Body, Fault), whose namespace prefix is the sender's choice.
class SoapReply {
public:
    // SoapError when the body is no XML, nests too deep or holds no SOAP
    // envelope with a body.
    [[nodiscard]] static std::unique_ptr<SoapReply> parse(const std::string& body);

    bool hasFault() const;
    // The first child of the operation's response element in the body, where
    // every walk starts; null when the body holds no such element.
    ReplyNode resultNode() const;

    // The node itself or the first of its next siblings with that name;
    // SoapError when the siblings end first (or the node is null).
    static ReplyNode siblingNamed(ReplyNode from, const std::string& name);
    // The first child with that name; SoapError when there is none.
    static ReplyNode childNamed(ReplyNode parent, const std::string& name);
    // The same, but null when there is none.
    static ReplyNode findChild(ReplyNode parent, const std::string& name);
    static std::string text(ReplyNode node);

private:
    SoapReply() = default;

    ReplyNode body() const;

    TiXmlDocument document;
};
