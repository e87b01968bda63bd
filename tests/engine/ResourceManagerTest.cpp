#include "engine/ResourceManager.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

ResourceManager& loadWith(TempWorkspace& workspace, const std::string& properties, const std::string& strings)
{
    workspace.writeFile("data/properties.xml", properties);
    workspace.writeAssets({{"logo", "images\\logo.png"}});
    workspace.writeStrings(strings);
    return ResourceManager::instance();
}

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

    manager.setPropertyInt("recordsCreated", 3);
    EXPECT_EQ(manager.getProperty("recordsCreated"), "3");
}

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

TEST(ResourceManagerTest, MissingStringTableLeavesTextsEmpty)
{
    TempWorkspace workspace;
    workspace.writeFile("data/properties.xml", basicProperties);
    workspace.writeAssets({});
    EXPECT_EQ(ResourceManager::instance().getString("greeting"), "");
}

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

TEST_P(BrokenDataTest, FailsWithItsFileMessage)
{
    TempWorkspace workspace;
    workspace.writeProperties({{"language", "english"}});
    workspace.writeAssets({});
    workspace.writeStrings("key,text\n");
    const BrokenDataCase& broken = GetParam();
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
    std::string xml = "<" + root + ">";
    for (int i = 0; i < 60000; ++i)
        xml += "<p name=\"a\" value=\"1\">";
    return xml;
}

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

TEST(ResourceManagerTest, EmptyRootGivesEmptyTable)
{
    TempWorkspace workspace;
    workspace.writeProperties({{"language", "english"}});
    workspace.writeFile("data/assets.xml", "<assets/>");
    EXPECT_THROW(ResourceManager::instance().getAsset("anything"), std::runtime_error);
}

}
