/*
 * Tests the Profiles name list and the three free functions that judge profile names. The fixture
 * fills a list with four names, one of them repeated, so every list test starts with a duplicate.
 * The list tests cover order, lookup by first match, exact-case matching, errors on unknown names,
 * and a current name that survives removal. A table then runs each text through acceptance,
 * cleaning and the file-name check together, so one row shows where the three rules disagree.
 */
#include "state/Profiles.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

class ProfilesTest : public ::testing::Test {
protected:
    ProfilesTest()
    {
        // Bob is added twice so lookup and removal have two matches to choose from; the list
        // starts as Ann, Bob, Cy, Bob.
        for (const char* name : {"Ann", "Bob", "Cy", "Bob"})
            profiles.add(name);
    }

    Profiles profiles;
};

TEST_F(ProfilesTest, KeepsNamesInTheOrderAddedDuplicatesIncluded)
{
    EXPECT_EQ(profiles.getNames(), (Names{"Ann", "Bob", "Cy", "Bob"}));
    // The first Bob, at position 1, is returned, not the second at 3.
    EXPECT_EQ(profiles.indexOf("Bob"), 1u);
    EXPECT_TRUE(profiles.contains("Cy"));
    // Matching is case-sensitive, so lowercase cy is not found.
    EXPECT_FALSE(profiles.contains("cy"));
}

TEST_F(ProfilesTest, RemoveTakesTheFirstMatchAndKeepsTheOrder)
{
    profiles.remove("Bob");
    EXPECT_EQ(profiles.getNames(), (Names{"Ann", "Cy", "Bob"}));
}

TEST_F(ProfilesTest, UnknownNamesAreAnError)
{
    try {
        // Lowercase ann is unknown, so this throws; the FAIL runs only if indexOf returns.
        profiles.indexOf("ann");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid profile name specified.");
    }
    EXPECT_THROW(profiles.remove("Dee"), std::runtime_error);
    // A failed remove leaves all four names in place.
    EXPECT_EQ(profiles.getNames().size(), 4u);
}

TEST_F(ProfilesTest, RemovingTheCurrentProfileKeepsItsNameCurrent)
{
    profiles.setCurrentName("Cy");
    // The current name is kept as text, so removing that profile does not clear or change it.
    profiles.remove("Cy");
    EXPECT_EQ(profiles.currentName(), "Cy");
    EXPECT_FALSE(profiles.contains("Cy"));
}

// One row per text: whether it is accepted as typed, what cleaning leaves, and whether it passes
// the check used for names read from a save.
struct NameCase {
    const char* name;
    std::string text;
    bool acceptable;
    std::string cleaned;
    bool safeWhenLoaded;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class ProfileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProfileNameTest, FollowsTheNameRule)
{
    EXPECT_EQ(isAcceptableProfileName(GetParam().text), GetParam().acceptable);
    EXPECT_EQ(cleanProfileName(GetParam().text), GetParam().cleaned);
    EXPECT_EQ(isSafeProfileFileName(GetParam().text), GetParam().safeWhenLoaded);
}

// Thirty-two characters is accepted, and it is also the length that cleaning cuts longer text down
// to.
const std::string limit(32, 'x');

// Cleaning keeps ASCII letters, digits and spaces and then cuts to 32: the last row loses its 40
// hyphens before the cut and keeps all 32 x's. Empty or spaces-only text is refused but still safe
// to load, and 34 characters is safe while 201 is not.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileNameTest,
    ::testing::Values(
        NameCase{"Simple", "Ann", true, "Ann", true},
        NameCase{"DigitsAndSpaces", " Player 2 ", true, " Player 2 ", true},
        NameCase{"Placeholder", "PROFILE", true, "PROFILE", true},
        NameCase{"PlaceholderInside", "MyPROFILE2", true, "MyPROFILE2", true},
        NameCase{"Empty", "", false, "", true},
        NameCase{"SpacesOnly", "   ", false, "   ", true},
        NameCase{"AtTheLimit", limit, true, limit, true},
        NameCase{"TooLong", limit + "yz", false, limit, true},
        NameCase{"LongerThanAFileName", std::string(201, 'a'), false, std::string(32, 'a'), false},
        NameCase{"Hyphen", "Jean-Luc", false, "JeanLuc", false},
        NameCase{"Path", "../saves/x", false, "savesx", false},
        NameCase{"Backslash", "a\\b", false, "ab", false},
        NameCase{"Punctuation", "Hi!?*:", false, "Hi", false},
        NameCase{"ControlCharacters", "a\tb\nc", false, "abc", false},
        NameCase{"Accented", "Zo\xEB", false, "Zo", false},
        NameCase{"ForbiddenCharactersDoNotCountTowardsTheLimit", std::string(40, '-') + limit, false, limit, false}),
    CaseName());

}
