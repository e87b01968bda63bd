/*
 * Tests Texture's shared cache. Handles created with the same share key get one GPU texture and a
 * reference count. The last release drops the entry unless it was marked kept loaded. The file
 * name is lower-cased for getKey, while share keys compare exactly. Each test starts with a 6 by 4
 * red record image, and removing that file later shows whether a create is served from the cache
 * or reads the disk. Further cases cover brightening, sizes, errors for missing or damaged images,
 * and handles that outlive the list.
 */
#include "engine/Texture.h"
#include "platform/GpuTexture.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr std::uint32_t red = 0xFFFF0000;

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workspace.writeMinimalData();
        writeImage(workspace, "data/images/record.png", 6, 4, red);
    }

    void removeImage() { std::filesystem::remove(workspace.root() / "data/images/record.png"); }

    TempWorkspace workspace;
    Display display;
};

TEST_F(TextureTest, OneKeyIsLoadedOnceAndSharedWhileHeld)
{
    Texture first;
    Texture second;
    first.create(display, "data\\images\\record.png", "record-data\\images\\record.png", false);
    second.create(display, "data\\images\\record.png", "record-data\\images\\record.png", false);
    EXPECT_EQ(first.getGpuTexture(), second.getGpuTexture());
    // Two handles on one key give one entry with a count of 2.
    EXPECT_EQ(Texture::referenceCount("record-data\\images\\record.png"), 2);
    EXPECT_EQ(Texture::entryCount(), 1u);

    first.release();
    EXPECT_EQ(Texture::referenceCount("record-data\\images\\record.png"), 1);
    removeImage();
    // Creating again on a handle that already holds the key leaves the count at 1, and with the
    // file removed it can only be served from the cache.
    second.create(display, "data\\images\\record.png", "record-data\\images\\record.png", false);
    EXPECT_EQ(second.getWidth(), 6) << "its last handle asks again: found without touching the disk";
    EXPECT_EQ(Texture::referenceCount("record-data\\images\\record.png"), 1);
}

// What the last release leaves: an entry kept loaded (a preloaded picture)
// stays and is found again without the file; any other goes.
struct LastReleaseCase {
    std::string name;
    bool keptLoaded;
    // referenceCount reports -1 once the key has no entry, and 0 for an entry kept loaded with no
    // holders.
    int referencesAfter;
    std::size_t entriesAfter;
};
void PrintTo(const LastReleaseCase& release, std::ostream* out) { *out << release.name; }

class TextureLastReleaseTest : public TextureTest, public ::testing::WithParamInterface<LastReleaseCase> {};

TEST_P(TextureLastReleaseTest, DropsTheEntryUnlessKeptLoaded)
{
    const std::string key = "record-data\\images\\record.png";
    Texture first;
    Texture second;
    first.create(display, "data\\images\\record.png", key, false);
    second.create(display, "data\\images\\record.png", key, false);
    if (GetParam().keptLoaded) {
        ASSERT_TRUE(Texture::keepLoaded(key));
    }
    first.release();
    second.release();
    EXPECT_EQ(Texture::referenceCount(key), GetParam().referencesAfter);
    EXPECT_EQ(Texture::entryCount(), GetParam().entriesAfter);
    EXPECT_EQ(second.getGpuTexture(), nullptr) << "the handle holds nothing";
    // The handle was already released, so releasing it again must change nothing.
    second.release();
    EXPECT_EQ(Texture::entryCount(), GetParam().entriesAfter) << "a second release changes nothing";

    removeImage();
    Texture third;
    if (GetParam().keptLoaded) {
        third.create(display, "data\\images\\record.png", key, false);
        EXPECT_EQ(third.getWidth(), 6) << "found without touching the disk";
        EXPECT_EQ(Texture::referenceCount(key), 1);
    } else {
        EXPECT_THROW(third.create(display, "data\\images\\record.png", key, false), std::runtime_error)
            << "gone: the file is read again";
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, TextureLastReleaseTest,
    ::testing::Values(LastReleaseCase{"Held", false, -1, 0}, LastReleaseCase{"KeptLoaded", true, 0, 1}),
    CaseName());

TEST_F(TextureTest, OnlyAKnownKeyIsKeptLoaded)
{
    EXPECT_FALSE(Texture::keepLoaded("record-data\\images\\record.png"));
    EXPECT_EQ(Texture::entryCount(), 0u);
}

TEST_F(TextureTest, AnEntryLoadedAgainAfterItWentIsFresh)
{
    Texture texture;
    texture.create(display, "data/images/record.png", "record", false);
    texture.getGpuTexture()->pixels().setPixel(0, 0, 0);
    texture.getGpuTexture()->pixelsChanged();
    // Releasing the last holder drops the entry, so the setPixel edit is lost and the next create
    // reloads red from disk.
    texture.release();
    texture.create(display, "data/images/record.png", "record", false);
    EXPECT_EQ(texture.getGpuTexture()->pixels().pixel(0, 0), red) << "an edit of the pictures before does not stay";
}

TEST_F(TextureTest, DifferentKeysLoadTheImageEachTime)
{
    Texture first;
    Texture second;
    first.create(display, "data\\images\\record.png", "a-data\\images\\record.png", false);
    second.create(display, "data\\images\\record.png", "b-data\\images\\record.png", false);
    // Different share keys load the same file separately. After the file is removed, a third key
    // cannot be served from either entry and throws.
    EXPECT_NE(first.getGpuTexture(), second.getGpuTexture());
    EXPECT_EQ(Texture::entryCount(), 2u);

    removeImage();
    Texture third;
    EXPECT_THROW(third.create(display, "data\\images\\record.png", "c-data\\images\\record.png", false),
        std::runtime_error);
}

TEST_F(TextureTest, FileNameIsLowerCasedWhileTheKeyKeepsItsCapitals)
{
    Texture texture;
    texture.create(display, "DATA\\Images\\Record.PNG", "Record-DATA\\Images\\Record.PNG", false);
    EXPECT_STREQ(texture.getKey(), "data\\images\\record.png");
    EXPECT_EQ(texture.getShareKey(), "Record-DATA\\Images\\Record.PNG");
    // A lower-cased form of the share key finds nothing, because keys are compared without case
    // folding.
    EXPECT_EQ(Texture::referenceCount("record-data\\images\\record.png"), -1) << "keys compare exactly";
}

TEST_F(TextureTest, TheFileIsLoadedByTheNameAsWrittenFirst)
{
    constexpr std::uint32_t blue = 0xFF0000FF;
    writeImage(workspace, "data/images/Cover.tga", 2, 2, red);
    writeImage(workspace, "data/images/cover.tga", 2, 2, blue);
    Texture texture;
    texture.create(display, "data/images/Cover.tga", "cover", false);
    // The file opened is the one named exactly, Cover.tga, which is red. Only the stored key is
    // lower-cased.
    EXPECT_EQ(texture.getGpuTexture()->pixels().pixel(0, 0), red);
    EXPECT_STREQ(texture.getKey(), "data/images/cover.tga");
}

TEST_F(TextureTest, MissingImageNamesTheLowerCasedFileAndAddsNoEntry)
{
    Texture texture;
    try {
        texture.create(display, "data\\Images\\Missing.png", "missing", false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot create texture: data\\images\\missing.png");
    }
    // A failed create adds no entry and leaves the handle holding no texture.
    EXPECT_EQ(Texture::entryCount(), 0u);
    EXPECT_EQ(texture.getGpuTexture(), nullptr);
}

// Every file that once broke the image loader (tests/fuzz/known/image), named
// as the game's pictures are.
TEST_F(TextureTest, KnownBadImagesEndInTheTexturesOwnError)
{
    const std::filesystem::path known = std::filesystem::path(VINTRA_SOURCE_DIR) / "tests/fuzz/known/image";
    for (const auto& file : std::filesystem::directory_iterator(known)) {
        std::ifstream stream(file.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        // Every known file is stored under one game-style name, so the expected message is the
        // same for all of them. The file must also be left unchanged, with no entry remaining.
        workspace.writeFile("data/images/bad.png", bytes);
        Texture texture;
        try {
            texture.create(display, "data\\images\\bad.png", "bad", false);
            ADD_FAILURE() << file.path() << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Cannot create texture: data\\images\\bad.png") << file.path();
        }
        EXPECT_EQ(Texture::entryCount(), 0u) << file.path();
        EXPECT_EQ(workspace.readFile("data/images/bad.png"), bytes) << file.path();
    }
}

TEST_F(TextureTest, ImageAndSurfaceSizesAreThePicturesSize)
{
    writeImage(workspace, "data/images/odd.png", 5, 3, red);
    Texture texture;
    texture.create(display, "data/images/odd.png", "odd", false);
    EXPECT_EQ(texture.getWidth(), 5);
    EXPECT_EQ(texture.getHeight(), 3);
    // The surface size equals the image size, with no rounding up for odd dimensions.
    EXPECT_EQ(texture.getSurfaceWidth(), 5);
    EXPECT_EQ(texture.getSurfaceHeight(), 3);
}

TEST_F(TextureTest, HighlightAddsNinetyFiveToEachColourWrappingAndKeepsAlpha)
{
    workspace.writeFile("data/images/tint.png", pngImage(2, 1, {0x80C80A64, 0xFF000000}));
    Texture texture;
    // The last argument brightens the picture: each colour byte gets 95 added modulo 256, and
    // alpha is kept.
    texture.create(display, "data/images/tint.png", "blink", true);
    const platform::Image& pixels = texture.getGpuTexture()->pixels();
    EXPECT_EQ(pixels.pixel(0, 0), 0x802769C3u) << "red 200 becomes 39, green 10 105, blue 100 195";
    EXPECT_EQ(pixels.pixel(1, 0), 0xFF5F5F5Fu);

    Texture shared;
    shared.create(display, "data/images/tint.png", "blink", true);
    // A second create on the same key reuses the entry, so the shared pixels must not be
    // brightened again.
    EXPECT_EQ(pixels.pixel(0, 0), 0x802769C3u) << "a shared entry is brightened once";
}

TEST_F(TextureTest, HandlesMadeBeforeTheListWasDestroyedLetGoQuietly)
{
    Texture texture;
    texture.create(display, "data/images/record.png", "record", false);
    Texture::destroyTextureList();
    // Destroying the list empties the handle as well, and its later release adds or removes
    // nothing.
    EXPECT_EQ(texture.getGpuTexture(), nullptr);
    texture.release();
    EXPECT_EQ(Texture::entryCount(), 0u);
}

}
