/*
 * Tests how ResourceManager loads properties, assets and a string table from files in a temporary
 * workspace, and how it answers lookups. instance() reads whatever files were written before the
 * call, so each test writes its data first; a load that fails with a runtime_error is tried again
 * on the next call. Integer reads parse leading digits like atoi and clamp to the int range.
 * Ranged reads and checkPropertyRanges refuse values outside a min/max pair or values that are not
 * finite, with messages naming the property. A broken or missing file fails with a message for
 * that file.
 */
#include "engine/ResourceManager.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Writes the properties XML, one asset and the string table before calling instance(), since
// loading reads what is on disk at that call.
ResourceManager& loadWith(TempWorkspace& workspace, const std::string& properties, const std::string& strings)
{
    workspace.writeFile("data/properties.xml", properties);
    workspace.writeAssets({{"logo", "images\\logo.png"}});
    workspace.writeStrings(strings);
    return ResourceManager::instance();
}

// Entries may use any element name under the root. "twice" is set first by a property element and
// then by an other element, and the later value, 7, is the one read.
const std::string basicProperties =
    "<?xml version=\"1.0\"?>\n"
    "<properties>\n"
    "  <!-- comments are not entries -->\n"
    "  <property name=\"language\" value=\"english\"/>\n"
    "  <property name=\"twice\" value=\"5\"/>\n"
    "  <other name=\"twice\" value=\"7\"/>\n"
    "  <property name=\"digitsFirst\" value=\"12abc\"/>\n"
    "  <property name=\"lettersOnly\" value=\"abc\"/>\n"
    "  <property name=\"empty\" value=\"\"/>\n"
    "  <property name=\"quarter\" value=\"0.25\"/>\n"
    "  <property name=\"negative\" value=\"  -42\"/>\n"
    "</properties>\n";

struct IntCase {
    const char* key;
    int expected;
};

void PrintTo(const IntCase& c, std::ostream* out) { *out << c.key; }

class PropertyIntTest : public ::testing::TestWithParam<IntCase> {};

// The cases: "12abc" gives 12 from its leading digits, "abc" and "" give 0, and "  -42" skips its
// blanks and keeps the sign.
TEST_P(PropertyIntTest, ReadsLeadingDigitsLikeAtoi)
{
    TempWorkspace workspace;
    ResourceManager& manager = loadWith(workspace, basicProperties, "");
    EXPECT_EQ(manager.getPropertyInt(GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, PropertyIntTest,
    ::testing::Values(IntCase{"twice", 7}, IntCase{"digitsFirst", 12}, IntCase{"lettersOnly", 0},
        IntCase{"empty", 0}, IntCase{"negative", -42}),
    [](const auto& info) { return std::string(info.param.key); });

// Both values lie beyond the int range. An int read clamps them to INT_MAX or INT_MIN; an interval
// read clamps the large one but refuses the negative one.
TEST(ResourceManagerTest, NumbersBeyondTheRangeAreHeldAtItsEnds)
{
    TempWorkspace workspace;
    workspace.writeProperties({{"language", "english"}, {"tooLarge", "4294967306"}, {"tooSmall", "-4294967306"}});
    workspace.writeAssets({});
    ResourceManager& manager = ResourceManager::instance();
    EXPECT_EQ(manager.getPropertyInt("tooLarge"), INT_MAX);
    EXPECT_EQ(manager.getPropertyInt("tooSmall"), INT_MIN);
    EXPECT_EQ(manager.getPropertyInterval("tooLarge"), static_cast<std::uint32_t>(INT_MAX));
    EXPECT_THROW(manager.getPropertyInterval("tooSmall"), std::runtime_error);
}

TEST(ResourceManagerTest, ReadsFloatsAndTextAndSetsIntegers)
{
    TempWorkspace workspace;
    ResourceManager& manager = loadWith(workspace, basicProperties, "");
    EXPECT_FLOAT_EQ(manager.getPropertyFloat("quarter"), 0.25f);
    EXPECT_FLOAT_EQ(manager.getPropertyFloat("empty"), 0.0f);
    EXPECT_EQ(manager.getPropertyValue("digitsFirst"), "12abc");
    EXPECT_EQ(manager.getAsset("logo"), "images\\logo.png");

    // setPropertyInt stores the number as text, which getProperty then returns as "3".
    manager.setPropertyInt("recordsCreated", 3);
    EXPECT_EQ(manager.getProperty("recordsCreated"), "3");
}

// Passing true as the second argument makes a missing key give an empty value or 0 instead of
// throwing. getString gives "" for an unknown key without throwing.
TEST(ResourceManagerTest, MissingKeysThrowUnlessOptional)
{
    TempWorkspace workspace;
    ResourceManager& manager = loadWith(workspace, basicProperties, "");
    EXPECT_EQ(manager.getProperty("absent", true), "");
    EXPECT_EQ(manager.getPropertyInt("absent", true), 0);
    try {
        manager.getProperty("absent");
        FAIL() << "a missing property must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to load property: absent");
    }
    try {
        manager.getAsset("nothing");
        FAIL() << "a missing asset must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to load asset: nothing");
    }
    EXPECT_EQ(manager.getString("nothing"), "");
}

TEST(ResourceManagerTest, StringTableFormat)
{
    TempWorkspace workspace;
    // Each line splits at its first comma only, so the greeting keeps its own comma; the two
    // characters backslash and n become a newline, and the trailing CR is dropped. A line without
    // a comma maps to itself, and reading goes on past the blank line. A repeated key keeps its
    // last text. The 1000-character line of x ends the reading, so "late" is never stored.
    const std::string strings =
        "greeting,Hello, PLAYERNAME!\\nWelcome back.\r\n"
        "lonely\n"
        "\n"
        "again,first\n"
        "again,second\n"
        "after,kept\n"
        + std::string(1000, 'x') + "\n"
        "late,never read\n";
    ResourceManager& manager = loadWith(workspace, basicProperties, strings);
    EXPECT_EQ(manager.getString("greeting"), "Hello, PLAYERNAME!\nWelcome back.");
    EXPECT_EQ(manager.getString("lonely"), "lonely");
    EXPECT_EQ(manager.getString("again"), "second");
    EXPECT_EQ(manager.getString("after"), "kept");
    EXPECT_EQ(manager.getString("late"), "");
}

// Without a strings file the load still succeeds, and getString gives empty text.
TEST(ResourceManagerTest, MissingStringTableLeavesTextsEmpty)
{
    TempWorkspace workspace;
    workspace.writeFile("data/properties.xml", basicProperties);
    workspace.writeAssets({});
    EXPECT_EQ(ResourceManager::instance().getString("greeting"), "");
}

// Only the first LANGUAGE in the path becomes the configured language, here english; the second
// one is left as it is.
TEST(ResourceManagerTest, LocalisesTheFirstLanguageMarker)
{
    TempWorkspace workspace;
    ResourceManager& manager = loadWith(workspace, basicProperties, "");
    EXPECT_EQ(manager.localisePath("data\\LANGUAGE\\LANGUAGE.txt"), "data\\english\\LANGUAGE.txt");
}

struct BrokenDataCase {
    const char* name;
    const char* file;
    std::string content;
    const char* expectedError;
};

void PrintTo(const BrokenDataCase& c, std::ostream* out) { *out << c.name; }

class BrokenDataTest : public ::testing::TestWithParam<BrokenDataCase> {};

// Every file is first written in working form, then the one under test is broken or removed, so
// the expected message can come only from that file.
TEST_P(BrokenDataTest, FailsWithItsFileMessage)
{
    TempWorkspace workspace;
    workspace.writeProperties({{"language", "english"}});
    workspace.writeAssets({});
    workspace.writeStrings("key,text\n");
    const BrokenDataCase& broken = GetParam();
    // In the cases, "<missing>" is a marker meaning the file is deleted rather than written.
    const bool missing = broken.content == "<missing>";
    if (missing)
        std::filesystem::remove(workspace.root() / broken.file);
    else
        workspace.writeFile(broken.file, broken.content);

    try {
        ResourceManager::instance();
        FAIL() << "loading must fail";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), broken.expectedError);
    }
    if (!missing) {
        EXPECT_EQ(workspace.readFile(broken.file), broken.content) << "a reader leaves the file as it is";
    }
    // A failed build is tried again on the next call.
    workspace.writeProperties({{"language", "english"}});
    workspace.writeAssets({});
    EXPECT_NO_THROW(ResourceManager::instance());
}

const char* propertiesError = "Unable to load properties XML file.";
const char* assetsError = "Unable to load assets XML file.";

// Deep enough to run TinyXML's recursive parser out of stack.
std::string nestedEntries(const std::string& root)
{
    // The elements are opened and never closed, so the text is both very deep and unterminated.
    // The expected result is the file's load error.
    std::string xml = "<" + root + ">";
    for (int i = 0; i < 60000; ++i)
        xml += "<p name=\"a\" value=\"1\">";
    return xml;
}

// A root other than properties, or an entry lacking its name or its value, fails the whole
// properties file. NoLanguage is valid XML with no language entry, and the expected message for it
// is the strings file's, not the properties file's.
INSTANTIATE_TEST_SUITE_P(Files, BrokenDataTest,
    ::testing::Values(
        BrokenDataCase{"MissingProperties", "data/properties.xml", "<missing>", propertiesError},
        BrokenDataCase{"EmptyProperties", "data/properties.xml", "", propertiesError},
        BrokenDataCase{"TruncatedProperties", "data/properties.xml", "<properties><p name=\"a\" value=\"1\"", propertiesError},
        BrokenDataCase{"WrongRoot", "data/properties.xml", "<settings><p name=\"a\" value=\"1\"/></settings>", propertiesError},
        BrokenDataCase{"EntryWithoutValue", "data/properties.xml", "<properties><p name=\"a\"/></properties>", propertiesError},
        BrokenDataCase{"EntryWithoutName", "data/properties.xml", "<properties><p value=\"1\"/></properties>", propertiesError},
        BrokenDataCase{"PropertiesNestedSixtyThousandDeep", "data/properties.xml", nestedEntries("properties"),
            propertiesError},
        BrokenDataCase{"PropertiesEndingInsideACharacter", "data/properties.xml",
            "<?xml version=\"1.0\"?>\n<properties>\n  <p name=\"language\" value=\"english\"/>\xC3",
            propertiesError},
        BrokenDataCase{"PropertiesEndingInsideACharacterOfAValue", "data/properties.xml",
            "<?xml version=\"1.0\"?><properties><p name=\"language\" value=\"\xE0", propertiesError},
        BrokenDataCase{"GarbageAssets", "data/assets.xml", "\x01\x02 not xml at all", assetsError},
        BrokenDataCase{"AssetsNestedSixtyThousandDeep", "data/assets.xml", nestedEntries("assets"), assetsError},
        BrokenDataCase{"MissingAssets", "data/assets.xml", "<missing>", assetsError},
        BrokenDataCase{"NoLanguage", "data/properties.xml", "<properties><p name=\"a\" value=\"1\"/></properties>",
            "Unable to load strings TXT file."}),
    CaseName());

// An assets root with no entries still loads, and then any lookup throws as missing.
TEST(ResourceManagerTest, EmptyRootGivesEmptyTable)
{
    TempWorkspace workspace;
    workspace.writeProperties({{"language", "english"}});
    workspace.writeFile("data/assets.xml", "<assets/>");
    EXPECT_THROW(ResourceManager::instance().getAsset("anything"), std::runtime_error);
}

// Bounds are inclusive: 1 in 1..10 and 1.0 in 0..1 are read, while 12 and -0.5 are refused. 1e39
// is above the largest float, so read as a float it is infinite and refused like nan and -inf.
const std::string rangedProperties =
    "<properties>\n"
    "  <p name=\"language\" value=\"english\"/>\n"
    "  <p name=\"count\" value=\"12\" min=\"1\" max=\"10\"/>\n"
    "  <p name=\"lowest\" value=\"1\" min=\"1\" max=\"10\"/>\n"
    "  <p name=\"share\" value=\"-0.5\" min=\"0\" max=\"1\"/>\n"
    "  <p name=\"highest\" value=\"1.0\" min=\"0\" max=\"1\"/>\n"
    "  <p name=\"notANumber\" value=\"nan\"/>\n"
    "  <p name=\"infinite\" value=\"-inf\"/>\n"
    "  <p name=\"beyondFloat\" value=\"1e39\"/>\n"
    "  <p name=\"slowTick\" value=\"500\" min=\"1\" max=\"100\"/>\n"
    "  <p name=\"stoppedTick\" value=\"0\" min=\"1\" max=\"100\"/>\n"
    "</properties>\n";

enum class Reader { Int, Float, Interval };

struct RangedReadCase {
    std::string name;
    std::string key;
    Reader reader;
    // Empty when the read succeeds.
    std::string refusal;
};
void PrintTo(const RangedReadCase& read, std::ostream* out) { *out << read.name; }

class RangedReadTest : public ::testing::TestWithParam<RangedReadCase> {};

// The result is discarded; only whether the reader throws matters.
void readAs(const ResourceManager& manager, const std::string& key, Reader reader)
{
    if (reader == Reader::Int)
        (void)manager.getPropertyInt(key);
    else if (reader == Reader::Float)
        (void)manager.getPropertyFloat(key);
    else
        (void)manager.getPropertyInterval(key);
}

TEST_P(RangedReadTest, ANumberOutsideItsRangeOrNotFiniteIsRefusedNamingTheProperty)
{
    TempWorkspace workspace;
    const ResourceManager& manager = loadWith(workspace, rangedProperties, "");
    const RangedReadCase& read = GetParam();
    try {
        readAs(manager, read.key, read.reader);
        EXPECT_EQ(read.refusal, "") << "it was read";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), read.refusal);
    }
}

// stoppedTick's 0 is also below its min of 1, yet the expected message is the interval's own 1 ms
// rule, so that check comes before the range check.
INSTANTIATE_TEST_SUITE_P(Reads, RangedReadTest,
    ::testing::Values(
        RangedReadCase{"IntAboveItsRange", "count", Reader::Int,
            "Unable to load property: count (\"12\" is not a number from 1 to 10)"},
        RangedReadCase{"IntOnItsLowerBound", "lowest", Reader::Int, ""},
        RangedReadCase{"FloatBelowItsRange", "share", Reader::Float,
            "Unable to load property: share (\"-0.5\" is not a number from 0 to 1)"},
        RangedReadCase{"FloatOnItsUpperBound", "highest", Reader::Float, ""},
        RangedReadCase{"NotANumberWithoutARange", "notANumber", Reader::Float,
            "Unable to load property: notANumber (\"nan\" is not a finite number)"},
        RangedReadCase{"InfinityWithoutARange", "infinite", Reader::Float,
            "Unable to load property: infinite (\"-inf\" is not a finite number)"},
        RangedReadCase{"BeyondWhatAFloatHolds", "beyondFloat", Reader::Float,
            "Unable to load property: beyondFloat (\"1e39\" is not a finite number)"},
        RangedReadCase{"IntervalAboveItsRange", "slowTick", Reader::Interval,
            "Unable to load property: slowTick (\"500\" is not a number from 1 to 100)"},
        RangedReadCase{"IntervalBelowOneMillisecond", "stoppedTick", Reader::Interval,
            "Unable to load property: stoppedTick (\"0\" is not a timer interval of at least 1 ms)"}),
    CaseName());

struct RangeCheckCase {
    std::string name;
    // The entries after the language.
    std::string entries;
    // Empty when every range holds.
    std::string refusal;
};
void PrintTo(const RangeCheckCase& check, std::ostream* out) { *out << check.name; }

class RangeCheckTest : public ::testing::TestWithParam<RangeCheckCase> {};

// checkPropertyRanges checks every entry in one call. Entries without min and max, such as c's
// text, are not checked.
TEST_P(RangeCheckTest, EveryRangedPropertyHoldsAPlainNumberWithinIt)
{
    TempWorkspace workspace;
    const RangeCheckCase& check = GetParam();
    const ResourceManager& manager = loadWith(workspace,
        "<properties><p name=\"language\" value=\"english\"/>" + check.entries + "</properties>", "");
    try {
        manager.checkPropertyRanges();
        EXPECT_EQ(check.refusal, "") << "the check passed";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), check.refusal);
    }
}

// Blanks around a value are allowed and "2." counts as 2. "1e2" and "0x10" are refused even though
// their values lie in range, so only plain decimal digits pass. Four hundred nines exceed a double
// and are refused too. A lone min shows max as empty in the message.
INSTANTIATE_TEST_SUITE_P(Data, RangeCheckTest,
    ::testing::Values(
        RangeCheckCase{"PlainNumbersWithBlanks", "<p name=\"a\" value=\" -7 \" min=\"-10\" max=\"0\"/>"
            "<p name=\"b\" value=\"2.\" min=\"0.5\" max=\"2\"/><p name=\"c\" value=\"text\"/>", ""},
        // Read as an integer it would be 12, but it is no number a player meant.
        RangeCheckCase{"DigitsFollowedByText", "<p name=\"a\" value=\"12abc\" min=\"0\" max=\"100\"/>",
            "Unable to load property: a (\"12abc\" is not a number from 0 to 100)"},
        RangeCheckCase{"Exponent", "<p name=\"a\" value=\"1e2\" min=\"0\" max=\"1000\"/>",
            "Unable to load property: a (\"1e2\" is not a number from 0 to 1000)"},
        RangeCheckCase{"Hexadecimal", "<p name=\"a\" value=\"0x10\" min=\"0\" max=\"100\"/>",
            "Unable to load property: a (\"0x10\" is not a number from 0 to 100)"},
        RangeCheckCase{"DigitsBeyondADouble", "<p name=\"a\" value=\"" + std::string(400, '9')
            + "\" min=\"0\" max=\"100\"/>",
            "Unable to load property: a (\"" + std::string(400, '9') + "\" is not a number from 0 to 100)"},
        RangeCheckCase{"BoundsInTheWrongOrder", "<p name=\"a\" value=\"5\" min=\"10\" max=\"1\"/>",
            "Unable to load property: a (its range min=\"10\" max=\"1\" is not two numbers, the smaller first)"},
        RangeCheckCase{"OnlyAMinimum", "<p name=\"a\" value=\"5\" min=\"1\"/>",
            "Unable to load property: a (its range min=\"1\" max=\"\" is not two numbers, the smaller first)"},
        // A later entry replaces the earlier one whole, range and all.
        RangeCheckCase{"ALaterEntryWithoutARange",
            "<p name=\"a\" value=\"5\" min=\"1\" max=\"9\"/><p name=\"a\" value=\"50\"/>", ""}),
    CaseName());

}
