/*
 * Tests the XML helpers around TinyXML. xmlNestingDepth, run on the text xmlParserInput produces,
 * must give each case's exact depth and never less than the depth TinyXML really builds. parseXml
 * accepts documents up to 256 deep, otherwise it fails with a reason whose start is checked, and
 * it replaces any earlier contents of a reused document. loadXmlFile reads from a temporary
 * workspace and refuses deep, missing, directory and oversized files, each with a reason.
 */
#include "platform/SafeXml.h"
#include "platform/XmlNesting.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <limits>
#include <tinyxml.h>

namespace {

// Passing the largest size_t lets the depth count run to the end of the text.
constexpr std::size_t noLimit = std::numeric_limits<std::size_t>::max();

// Opens count elements and never closes them.
std::string openTags(std::size_t count)
{
    std::string xml;
    for (std::size_t i = 0; i < count; ++i)
        xml += "<a>";
    return xml;
}

std::string nested(std::size_t depth)
{
    std::string xml = openTags(depth);
    for (std::size_t i = 0; i < depth; ++i)
        xml += "</a>";
    return xml;
}

// How deep TinyXML really went (the elements it linked into the tree).
std::size_t parsedDepth(const TiXmlNode& node)
{
    // Depth of a node's child elements: a document whose root holds one empty element gives 2, an
    // empty document 0.
    std::size_t deepest = 0;
    for (const TiXmlElement* child = node.FirstChildElement(); child; child = child->NextSiblingElement())
        deepest = std::max(deepest, 1 + parsedDepth(*child));
    return deepest;
}

struct DepthCase {
    const char* name;
    std::string text;
    std::size_t depth;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class XmlNestingTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(XmlNestingTest, CountsWhatTinyXmlOpensAndNeverLess)
{
    // The count is made on the same converted text TinyXML parses, so both see the same bytes.
    const std::string input = platform::xmlParserInput(GetParam().text);
    EXPECT_EQ(platform::xmlNestingDepth(input.c_str(), noLimit), GetParam().depth);

    TiXmlDocument document;
    document.Parse(input.c_str());
    // A count below TinyXML's real depth would let a too-deep document through the limit, so the
    // count may only match or exceed it.
    EXPECT_LE(parsedDepth(document), platform::xmlNestingDepth(input.c_str(), noLimit));
}

// Each case pairs input with the depth xmlNestingDepth must give; the names tell which parser rule
// the case exercises.
INSTANTIATE_TEST_SUITE_P(Cases, XmlNestingTest,
    ::testing::Values(DepthCase{"Empty", "", 0}, DepthCase{"OneEmptyElement", "<a/>", 1},
        DepthCase{"Nested", "<a><b><c/></b></a>", 3}, DepthCase{"Siblings", "<a><b/><b></b><b/></a>", 2},
        DepthCase{"EndTagWithBlank", "<a><b></b ><b/></a >", 2},
        DepthCase{"TagsInAComment", "<a><!-- <b><c><d> --></a>", 1},
        DepthCase{"TagsInCdata", "<a><![CDATA[<b><c><d>]]></a>", 1},
        DepthCase{"AnUnknownNodeEndsAtItsFirstGreaterThan", "<a><!DOCTYPE <b><c/>></a>", 2},
        DepthCase{"SlashInAQuotedValue", "<a b=\"/>\" c='</a>'><d/></a>", 2},
        DepthCase{"TextBesideTheRootEndsTheDocument", "<a/> text <b><c/></b>", 1},
        DepthCase{"EndTagOfAnotherElementStops", "<a><b></a><c><d/></c></b></a>", 2},
        // TinyXML checks a numeric entity back from its ';' only to the
        // nearest 'x', so markup before that is text.
        DepthCase{"EntityHidesMarkup", "<a>&#x<b><c>x;<d/></a>", 2},
        // With a declaration TinyXML reads UTF-8: a lead byte takes the
        // two bytes after it, here the end tag's "</".
        DepthCase{"CharacterHidesEndTags", "<?xml version=\"1.0\"?><a>\xE0</a><a>\xE0</a><a/>", 3},
        DepthCase{"WithoutDeclarationEndTagsClose", "<a>\xE0</a><a>\xE0</a><a/>", 1},
        DepthCase{"ByteOrderMarkReadsUtf8", "\xEF\xBB\xBF<a>\xE0</a><a/>", 2},
        DepthCase{"CharacterHidesQuote", "\xEF\xBB\xBF<a b=\"\xE0\"><c>\"><d/></a>", 2},
        // Which encoding a declaration picks is not worked out: both
        // readings are counted and the larger holds.
        DepthCase{"BothReadingsOfADeclaration", "<?xml version=\"1.0\"?><a b=\"\xE0\"><c>\"><d/></a>", 3}),
    CaseName());

TEST(XmlNestingTest, StopsCountingOncePastTheLimit)
{
    // Sixty thousand unclosed elements with a limit of 256 must report 257: counting stops as soon
    // as the limit is passed.
    const std::string input = platform::xmlParserInput(openTags(60000));
    EXPECT_EQ(platform::xmlNestingDepth(input.c_str(), 256), 257u);
}

struct DocumentCase {
    const char* name;
    std::string text;
    bool parses;
    const char* reason;
};

void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.name; }

class ParseXmlTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(ParseXmlTest, ParsesOrGivesTheReason)
{
    TiXmlDocument document;
    std::string reason;
    // The reason is streamed on failure so an unexpected result shows why.
    EXPECT_EQ(platform::parseXml(document, GetParam().text, &reason), GetParam().parses) << reason;
    if (!GetParam().parses) {
        // rfind from position 0 returns 0 only when reason begins with the expected prefix.
        EXPECT_EQ(reason.rfind(GetParam().reason, 0), 0u) << reason;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseXmlTest,
    ::testing::Values(DocumentCase{"Plain", "<?xml version=\"1.0\"?><a b=\"1\"><c/></a>", true, ""},
        DocumentCase{"AtTheDepthLimit", nested(256), true, ""},
        DocumentCase{"PastTheDepthLimit", nested(257), false, "elements nested deeper than 256"},
        DocumentCase{"SixtyThousandDeep", openTags(60000), false, "elements nested deeper than 256"},
        DocumentCase{"EndsInsideACharacter", "<?xml version=\"1.0\"?>\n<a>\xC3", false, "Error"},
        DocumentCase{"EndsInsideACharacterOfAValue", "<?xml version=\"1.0\"?><a b=\"\xE0", false, "Error"},
        DocumentCase{"Empty", "", false, "Error document empty"},
        DocumentCase{"Garbage", "\x01\x02 not xml", false, "Error document empty"}),
    CaseName());

TEST(ParseXmlTest, ReadsLineEndsAndZeroBytesAsTinyXmlsFileLoaderDoes)
{
    TiXmlDocument document;
    // The explicit length of 20 keeps the embedded zero and <c/> after it; CR LF and a lone CR in
    // the value both become LF, and nothing after the zero is parsed.
    ASSERT_TRUE(platform::parseXml(document, std::string("<a b=\"1\r\n2\r3\"/>\0<c/>", 20)));
    EXPECT_STREQ(document.RootElement()->Attribute("b"), "1\n2\n3");
    EXPECT_EQ(document.RootElement()->NextSiblingElement(), nullptr) << "the text ends at the zero byte";
}

TEST(ParseXmlTest, AReusedDocumentHoldsOnlyTheNewText)
{
    TiXmlDocument document;
    ASSERT_TRUE(platform::parseXml(document, "<first/>"));
    // The second parse must drop the first document's root rather than add beside it.
    ASSERT_TRUE(platform::parseXml(document, "<second/>"));
    EXPECT_EQ(document.RootElement()->ValueStr(), "second");
    EXPECT_EQ(document.RootElement()->NextSiblingElement(), nullptr);
}

TEST(LoadXmlFileTest, ReadsAFileAndRefusesWhatItCannotRead)
{
    TempWorkspace workspace;
    workspace.writeFile("good.xml", "<a><b/></a>");
    workspace.writeFile("deep.xml", nested(300));
    workspace.writeFile("folder/inside.txt", "");
    // Spaces alone as long as maxXmlFileSize, plus the tags, put the file past the size limit.
    workspace.writeFile("huge.xml", "<a>" + std::string(platform::maxXmlFileSize, ' ') + "</a>");

    TiXmlDocument document;
    EXPECT_TRUE(platform::loadXmlFile(document, "good.xml"));
    for (const char* file : {"deep.xml", "missing.xml", "folder", "huge.xml"}) {
        std::string reason;
        EXPECT_FALSE(platform::loadXmlFile(document, file, &reason)) << file;
        EXPECT_FALSE(reason.empty()) << file;
    }
    // Refusing the deep file must leave it on disk unchanged.
    EXPECT_EQ(workspace.readFile("deep.xml"), nested(300)) << "a reader leaves the file as it is";
}

}
