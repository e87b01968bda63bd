/*
 * Checks the path helpers: slash normalisation, case-insensitive lookup of each path component on
 * disk, wildcard matching and creation of the application data folder from XDG_DATA_HOME.
 */
#include "platform/Paths.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

namespace {

struct NormaliseCase {
    const char* name;
    const char* path;
    const char* expected;
};

void PrintTo(const NormaliseCase& c, std::ostream* out) { *out << c.name; }

class NormalisePathTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormalisePathTest, TurnsBackslashesIntoSingleSlashes)
{
    EXPECT_EQ(platform::normalisePath(GetParam().path), GetParam().expected);
}

// Mixed shows a slash followed by a backslash collapsing to one, as doubled backslashes do.
INSTANTIATE_TEST_SUITE_P(Cases, NormalisePathTest,
    ::testing::Values(
        NormaliseCase{"Backslashes", "data\\images\\logo.png", "data/images/logo.png"},
        NormaliseCase{"DoubledByJoining", "offlineDemo\\\\log.txt", "offlineDemo/log.txt"},
        NormaliseCase{"Mixed", "/home/a/Vintra/\\log.txt", "/home/a/Vintra/log.txt"},
        NormaliseCase{"AlreadyClean", "data/properties.xml", "data/properties.xml"},
        NormaliseCase{"Empty", "", ""}),
    CaseName());

TEST(ResolvePathTest, FindsEachComponentIgnoringCase)
{
    TempWorkspace workspace;
    workspace.writeFile("data/Images/Controls/textBoxCursor.png", "x");
    // Each component is matched ignoring case, and the spelling found on disk is returned.
    EXPECT_EQ(platform::resolvePath("data\\images\\controls\\textboxcursor.png"),
        "data/Images/Controls/textBoxCursor.png");
    EXPECT_EQ(platform::resolvePath("data/Images/Controls/textBoxCursor.png"),
        "data/Images/Controls/textBoxCursor.png");
    // Though data and Images exist, a missing last part gives the whole path only normalised:
    // images stays in lower case.
    EXPECT_EQ(platform::resolvePath("data\\images\\missing.png"), "data/images/missing.png");
    const std::string absolute = (workspace.root() / "DATA" / "images").string();
    EXPECT_EQ(platform::resolvePath(absolute), workspace.root() / "data" / "Images");
}

TEST(WildcardTest, MatchesLikeTheFileSearch)
{
    EXPECT_TRUE(platform::matchesWildcard("cover.jpg", "*.*"));
    // *.* matches a name with no dot; matching ignores case, and ? takes exactly one character, so
    // a12 fails.
    EXPECT_TRUE(platform::matchesWildcard("noextension", "*.*"));
    EXPECT_TRUE(platform::matchesWildcard("Cover.JPG", "*.jpg"));
    EXPECT_TRUE(platform::matchesWildcard("a1.png", "a?.png"));
    EXPECT_FALSE(platform::matchesWildcard("cover.jpeg", "*.jpg"));
    EXPECT_FALSE(platform::matchesWildcard("a12.png", "a?.png"));
}

TEST(ApplicationDataFolderTest, CreatesTheFolderOrReportsNone)
{
    TempWorkspace workspace;
    // The fresh/share folders do not exist yet and must be created.
    setenv("XDG_DATA_HOME", (workspace.root() / "fresh" / "share").c_str(), 1);
    EXPECT_EQ(platform::applicationDataFolder(), workspace.root() / "fresh" / "share");
    EXPECT_TRUE(std::filesystem::is_directory(workspace.root() / "fresh" / "share"));

    workspace.writeFile("file", "x");
    // A file where a folder should be makes creation fail, reported as an empty optional.
    setenv("XDG_DATA_HOME", (workspace.root() / "file" / "share").c_str(), 1);
    EXPECT_FALSE(platform::applicationDataFolder().has_value());
}

}
