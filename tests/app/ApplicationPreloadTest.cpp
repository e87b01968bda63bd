/*
 * Checks what preloading at start does with the asset list: only image assets whose preload
 * attribute is exactly "true" get a texture, preloading again adds no texture entries, an
 * unreadable list preloads nothing and stays as written, and an asset without a type stops the
 * start with a message. Texture counts are read from the Texture registry before and after.
 */
#include "app/Application.h"
#include "engine/Texture.h"
#include "support/ApplicationHarness.h"
#include "support/CaseName.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The share key of the texture an asset's sprite loads.
std::string textureKey(const std::string& asset, const std::string& file)
{
    // The asset's name and its file as written in the list, joined by a dash, as the registry keys
    // the texture.
    return asset + "-" + file;
}

struct PreloadCase {
    std::string name;
    std::string type;
    // The attribute as written; none at all when empty.
    std::string preload;
    bool preloaded;
};
void PrintTo(const PreloadCase& preload, std::ostream* out) { *out << preload.name; }

class ApplicationPreloadTest : public ::testing::TestWithParam<PreloadCase> {};

TEST_P(ApplicationPreloadTest, LoadsOnlyImagesMarkedExactlyTrue)
{
    ApplicationHarness harness;
    writeImage(harness.workspace(), "data/images/poster.png", 4, 4, 0xFF00FF00);
    // An empty case omits the attribute entirely, so NotMarked tests a missing attribute rather
    // than an empty value.
    const std::string preload = GetParam().preload.empty() ? "" : " preload=\"" + GetParam().preload + "\"";
    harness.writeAssetList("  <asset name=\"poster\" value=\"data\\images\\poster.png\" type=\"" + GetParam().type
        + "\"" + preload + "/>\n");
    harness.start();
    // 0 means the texture was loaded and nothing holds it; -1 means it has no entry at all.
    const int references = Texture::referenceCount(textureKey("poster", "data\\images\\poster.png"));
    if (GetParam().preloaded)
        EXPECT_EQ(references, 0) << "loaded, and nothing holds it";
    else
        EXPECT_EQ(references, -1) << "never loaded";
}

INSTANTIATE_TEST_SUITE_P(Assets, ApplicationPreloadTest,
    ::testing::Values(PreloadCase{"MarkedTrue", "image", "true", true},
        PreloadCase{"MarkedInCapitals", "image", "TRUE", false}, PreloadCase{"MarkedFalse", "image", "false", false},
        PreloadCase{"NotMarked", "image", "", false}, PreloadCase{"ASoundMarkedTrue", "sound", "true", false}),
    CaseName());

TEST(ApplicationPreloadTest, PreloadingAgainFindsTheSameTextures)
{
    ApplicationHarness harness;
    Application& application = harness.start();
    // The count taken after start is the baseline; preloading the list and one image again must
    // find their entries, not add any.
    const std::size_t entries = Texture::entryCount();
    application.preloadAssets();
    application.preloadImage("splash");
    EXPECT_EQ(Texture::entryCount(), entries);
}

struct UnreadableListCase {
    std::string name;
    std::string content;
};
void PrintTo(const UnreadableListCase& list, std::ostream* out) { *out << list.name; }

class UnreadableAssetListTest : public ::testing::TestWithParam<UnreadableListCase> {};

TEST_P(UnreadableAssetListTest, PreloadsNothing)
{
    ApplicationHarness harness;
    Application& application = harness.start();
    const std::size_t entries = Texture::entryCount();
    // The list is replaced only after the start, which ran on the usual list, so only this second
    // preload reads the unreadable one.
    harness.workspace().writeFile("data/assets.xml", GetParam().content);
    application.preloadAssets();
    EXPECT_EQ(Texture::entryCount(), entries);
    // Reading the list leaves the file byte for byte as written.
    EXPECT_EQ(harness.workspace().readFile("data/assets.xml"), GetParam().content);
}

std::string nestedAssets(int depth)
{
    std::string xml = "<assets>";
    // Each tag is opened and never closed, so the nesting reaches depth levels.
    for (int i = 0; i < depth; ++i)
        xml += "<asset name=\"poster\" value=\"data\\images\\splash.png\" type=\"image\" preload=\"true\">";
    return xml;
}

// Besides the deep nesting, one list stops in the middle of a character and one has a root other
// than assets.
INSTANTIATE_TEST_SUITE_P(Lists, UnreadableAssetListTest,
    ::testing::Values(UnreadableListCase{"NestedSixtyThousandDeep", nestedAssets(60000)},
        UnreadableListCase{"EndingInsideACharacter", "<?xml version=\"1.0\"?><assets>\xE0"},
        UnreadableListCase{"WrongRoot", "<images/>"}),
    CaseName());

TEST(ApplicationPreloadTest, AnAssetWithoutTypeStopsTheStart)
{
    ApplicationHarness harness;
    harness.writeAssetList("  <asset name=\"untyped\" value=\"data\\images\\splash.png\"/>\n");
    // The message names the untyped asset.
    EXPECT_EQ(harness.refusalOfStart(), "Unable to preload asset: untyped. Most likely a required parameter is missing.");
}

}
