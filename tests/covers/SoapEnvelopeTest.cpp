/*
 * Tests how the request writer escapes text and nests its elements.
 */
#include "covers/SoapEnvelope.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    std::string name;
    std::string text;
    std::string escaped;
};
void PrintTo(const EscapeCase& escapeCase, std::ostream* out) { *out << escapeCase.name; }

class SoapEnvelopeEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(SoapEnvelopeEscapeTest, WritesTextAsCharacterData)
{
    EXPECT_EQ(SoapEnvelope::escape(GetParam().text), GetParam().escaped);
}

// The five markup characters become named entities and eight-bit bytes become decimal character
// references. Control characters other than tab, carriage return and line feed are dropped, the
// zero byte included, and the ClosingTagInjected case shows that text can neither close nor open
// an element.
INSTANTIATE_TEST_SUITE_P(Texts, SoapEnvelopeEscapeTest,
    ::testing::Values(
        EscapeCase{"Plain", "R2QX7NDV4K8TLM", "R2QX7NDV4K8TLM"},
        EscapeCase{"Markup", "<&>\"'", "&lt;&amp;&gt;&quot;&apos;"},
        EscapeCase{"ClosingTagInjected", "x</ListId><ListId>y", "x&lt;/ListId&gt;&lt;ListId&gt;y"},
        EscapeCase{"EightBitLetters", "Bj\xF6rk \x80", "Bj&#246;rk &#128;"},
        EscapeCase{"ControlCharactersLeftOut", std::string("a\x01" "b\0c", 5), "abc"},
        EscapeCase{"LineBreaksAndTabsKept", "a\tb\r\nc", "a\tb\r\nc"}),
    CaseName());

TEST(SoapEnvelopeTest, EndsEachElementInTurn)
{
    SoapEnvelope request;
    request.startEnvelope("ENV-SOAP");
    request.startBody("ENV-SOAP");
    request.startElement("ListLookup");
    request.writeElement("ListId", "a&b");
    request.endElement();
    request.endElement();
    request.endElement();
    request.endElement();
    // The XML declaration comes first, the prefix given to startEnvelope and startBody names the
    // envelope namespace, and endElement closes the innermost open element.
    EXPECT_EQ(request.xml(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<ENV-SOAP:Envelope xmlns:ENV-SOAP=\"http://schemas.xmlsoap.org/soap/envelope/\"><ENV-SOAP:Body>"
        "<ListLookup><ListId>a&amp;b</ListId></ListLookup></ENV-SOAP:Body></ENV-SOAP:Envelope>");
}

}
