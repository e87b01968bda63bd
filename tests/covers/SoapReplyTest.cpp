/*
 * Tests that SoapReply::parse throws SoapError for anything that is not a well-formed SOAP
 * envelope with a body, and how a parsed reply's result node, fault check and named steps behave.
 */
#include "covers/SoapError.h"
#include "covers/SoapReply.h"
#include "platform/SafeXml.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

std::string nested(int levels, const std::string& open = "<a>", const std::string& close = "</a>")
{
    std::string xml;
    // All opening tags come before all closing tags, giving a single chain nested levels deep.
    for (int i = 0; i < levels; ++i)
        xml += open;
    for (int i = 0; i < levels; ++i)
        xml += close;
    return xml;
}

std::string envelope(const std::string& body)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + body
        + "</s:Body></s:Envelope>";
}

struct BadReplyCase {
    std::string name;
    std::string body;
};
void PrintTo(const BadReplyCase& badCase, std::ostream* out) { *out << badCase.name; }

class SoapReplyRefusalTest : public ::testing::TestWithParam<BadReplyCase> {};

TEST_P(SoapReplyRefusalTest, IsASoapError)
{
    EXPECT_THROW((void)SoapReply::parse(GetParam().body), SoapError);
}

// NestedTooDeep puts 255 levels inside Envelope and Body, 257 in all, one past the 256-level limit
// that the next test reaches exactly. ZeroByteInside keeps its zero byte by giving the string a
// length of 16.
INSTANTIATE_TEST_SUITE_P(Bodies, SoapReplyRefusalTest,
    ::testing::Values(
        BadReplyCase{"Empty", ""},
        BadReplyCase{"Html", "<html><body>Service unavailable"},
        BadReplyCase{"PlainText", "Internal Server Error"},
        BadReplyCase{"CutShort", envelope("<Items><Item>").substr(0, 60)},
        BadReplyCase{"NoEnvelope", "<ItemLookupResponse/>"},
        BadReplyCase{"EnvelopeWithoutBody", "<s:Envelope xmlns:s=\"x\"><s:Header/></s:Envelope>"},
        BadReplyCase{"NestedTooDeep", envelope(nested(255))},
        BadReplyCase{"ZeroByteInside", envelope(std::string("<Items>\0</Items>", 16))}),
    CaseName());

TEST(SoapReplyTest, ReadsAnEnvelopeNestedToTheLimit)
{
    // Envelope and Body are two of the 256 levels.
    const auto reply = SoapReply::parse(envelope(nested(static_cast<int>(platform::maxXmlDepth) - 2)));
    ASSERT_NE(reply->resultNode(), nullptr);
    EXPECT_EQ(reply->resultNode()->ValueStr(), "a");
}

TEST(SoapReplyTest, StartsWalksAtTheFirstChildOfTheResponse)
{
    // The result node is the first child element of the response inside Body, and it is null when
    // the response is empty.
    const auto reply = SoapReply::parse(envelope("<R><OperationRequest/><Items/></R>"));
    EXPECT_FALSE(reply->hasFault());
    EXPECT_EQ(reply->resultNode()->ValueStr(), "OperationRequest");
    EXPECT_EQ(SoapReply::siblingNamed(reply->resultNode(), "Items")->ValueStr(), "Items");
    EXPECT_EQ(SoapReply::parse(envelope("<R/>"))->resultNode(), nullptr);
}

TEST(SoapReplyTest, FindsAFaultWhateverItsPrefix)
{
    EXPECT_TRUE(SoapReply::parse(envelope("<s:Fault><faultstring>no</faultstring></s:Fault>"))->hasFault());
    // A Fault element is found with or without a namespace prefix.
    EXPECT_TRUE(SoapReply::parse(envelope("<Fault/>"))->hasFault());
}

TEST(SoapReplyTest, NamedStepsFailPastTheLastSiblingAndCompareNamesExactly)
{
    const auto reply = SoapReply::parse(envelope("<R><items/><Item/><X/></R>"));
    ReplyNode start = reply->resultNode();
    // siblingNamed looks from the start node onward and throws when no sibling has the exact name,
    // so items does not match Items. childNamed throws where findChild returns null.
    EXPECT_THROW(SoapReply::siblingNamed(start, "Items"), SoapError);
    EXPECT_THROW(SoapReply::siblingNamed(nullptr, "Item"), SoapError);
    EXPECT_THROW(SoapReply::childNamed(start, "A"), SoapError);
    EXPECT_EQ(SoapReply::findChild(start, "A"), nullptr);
    EXPECT_EQ(SoapReply::text(nullptr), "");
}

}
