/*
 * Builds SOAP request XML as one string, keeping a stack of open element names so endElement
 * always closes the innermost. startEnvelope must come first: it resets the document and the
 * stack. Texts pass through escape, so no text adds markup.
 */
#include "covers/SoapEnvelope.h"

namespace {

const char* const envelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

bool isAllowedControl(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

}

void SoapEnvelope::startEnvelope(const std::string& prefix)
{
    document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::string name = prefix + ":Envelope";
    document += "<" + name + " xmlns:" + prefix + "=\"" + envelopeNamespace + "\">";
    // The envelope starts the stack, so it is the last element closed.
    openElements = {name};
}

void SoapEnvelope::startBody(const std::string& prefix)
{
    startElement(prefix + ":Body");
}

void SoapEnvelope::startElement(const std::string& name)
{
    document += "<" + name + ">";
    openElements.push_back(name);
}

void SoapEnvelope::writeText(const std::string& text)
{
    document += escape(text);
}

void SoapEnvelope::endElement()
{
    // An extra endElement writes nothing.
    if (openElements.empty())
        return;
    document += "</" + openElements.back() + ">";
    openElements.pop_back();
}

void SoapEnvelope::writeElement(const std::string& name, const std::string& text)
{
    startElement(name);
    writeText(text);
    endElement();
}

std::string SoapEnvelope::escape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default:
            // The byte's value becomes the character number, so 8-bit text reads as Latin-1: 0xE9
            // gives "&#233;".
            if (byte >= 0x80)
                escaped += "&#" + std::to_string(byte) + ";";
            else if (byte >= 0x20 || isAllowedControl(byte))
                escaped += c;
        }
    }
    return escaped;
}
