#pragma once

#include <string>
#include <vector>

// Writes a SOAP request the way the service's serializer did: an envelope
// and a body under one prefix, then plain elements, each started, given its
// text and ended. Every text is escaped, so a list id or a key from a save
// file cannot change the request's shape.
class SoapEnvelope {
public:
    void startEnvelope(const std::string& prefix);
    void startBody(const std::string& prefix);
    void startElement(const std::string& name);
    void writeText(const std::string& text);
    // Ends the innermost open element (the body and the envelope included).
    void endElement();
    void writeElement(const std::string& name, const std::string& text);

    const std::string& xml() const { return document; }

    // The text as XML character data: markup characters as entities, bytes
    // above 127 (the game's 8-bit texts) as character references, and the
    // control characters XML cannot carry left out.
    static std::string escape(const std::string& text);

private:
    std::string document;
    std::vector<std::string> openElements;
};
