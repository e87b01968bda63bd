/*
 * Exercises Sprite on its own and together with an Engine. The tests cover frame width and scaled
 * size, inclusive box hit tests, rotation reduction, alpha from brightness, animation stepping,
 * sprite-file parsing, image errors, texture sharing and per-texel alpha operations. Each fixture
 * writes solid-colour images into a temporary workspace and builds sprites against a Display.
 * Sprite-file cases check both the message thrown and the state left behind, which must still
 * animate without fault. The engine fixture covers the blink copy and hover halo, extra sprites
 * that the engine removes together with their owner.
 */
#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/Sprite.h"
#include "platform/GpuTexture.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t red = 0xFFFF0000;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { workspace.writeMinimalData(); }

    Sprite makeSprite(int width, int height, const std::string& name = "record")
    {
        // The file is named by its size, for example data/images/96x20.png. Sprites of one name
        // and size therefore load the same file and share one texture entry, which the sharing
        // test relies on.
        const std::string file = "data/images/" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        writeImage(workspace, file, width, height, red);
        return Sprite(name, display, file, false);
    }

    // A sprite whose every texel has the given alphas, row by row.
    std::unique_ptr<Sprite> alphaSprite(const std::string& name, int width, int height, std::uint32_t alpha)
    {
        const std::string file = "data/images/" + name + ".png";
        // Alpha goes into the top byte over a fixed colour. This lets alphaAt read it back with a
        // shift by 24, and lets clearAlpha be checked to keep the low 24 bits.
        writeImage(workspace, file, width, height, (alpha << 24) | 0x00123456);
        return std::make_unique<Sprite>(name, display, file, false);
    }

    static std::uint32_t alphaAt(const Sprite& sprite, int x, int y)
    {
        // Reads the alpha byte of one texel from the pixels held by the sprite's GPU texture.
        return sprite.getD3DTexture()->pixels().pixel(x, y) >> 24;
    }

    TempWorkspace workspace;
    Display display;
};

TEST_F(SpriteTest, AFramelessAnimationHasTheWidthOfTheWholeImage)
{
    Sprite sprite = makeSprite(96, 20);
    // An animation with no frames must not divide the image, so the frame width stays at the full
    // 96.
    sprite.setAnimating(true);
    sprite.addAnimation("none yet", true, 1);
    EXPECT_EQ(sprite.getFrameWidth(), 96);
    EXPECT_FLOAT_EQ(sprite.getWidth(), 96.0f);
    EXPECT_EQ(sprite.getFrame(), 0);
}

TEST_F(SpriteTest, WithoutAnimationsItShowsFrameZeroAtFullWidth)
{
    Sprite sprite = makeSprite(96, 20);
    EXPECT_EQ(sprite.getFrame(), 0);
    EXPECT_EQ(sprite.getFrameWidth(), 96);
    EXPECT_FLOAT_EQ(sprite.getWidth(), 96.0f);
    EXPECT_EQ(sprite.getHeight(), 20);
    // The rotation centre defaults to the middle of the whole image: 96 / 2 and 20 / 2.
    EXPECT_FLOAT_EQ(sprite.getRotationCentreX(), 48.0f);
    EXPECT_FLOAT_EQ(sprite.getRotationCentreY(), 10.0f);
}

// The expected frame width is imageWidth / frames truncated, and the width is that times the
// scale. For example, 100 / 3 gives 33, 33 scaled by 1.5 gives 49.5, and 2 pixels over 3 frames
// gives 0.
struct FrameWidthCase {
    const char* name;
    int imageWidth;
    int frames;
    float scale;
    int frameWidth;
    float width;
};

void PrintTo(const FrameWidthCase& c, std::ostream* out) { *out << c.name; }

class FrameWidthTest : public SpriteTest, public ::testing::WithParamInterface<FrameWidthCase> {};

TEST_P(FrameWidthTest, FramesSplitTheImageEvenly)
{
    const FrameWidthCase& c = GetParam();
    Sprite sprite = makeSprite(c.imageWidth, 10);
    workspace.writeFile("data/sprites/s.xml", spriteFile({c.frames}));
    // The path is backslashed as the game writes it, although the file was written with forward
    // slashes.
    sprite.loadSpriteFile("data\\sprites\\s.xml");
    sprite.setScaleX(c.scale);
    EXPECT_EQ(sprite.getFrameWidth(), c.frameWidth);
    EXPECT_FLOAT_EQ(sprite.getWidth(), c.width);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameWidthTest,
    ::testing::Values(FrameWidthCase{"ThreeFramesOf96", 96, 3, 1.0f, 32, 32.0f},
        FrameWidthCase{"ThreeFramesOf100RoundDown", 100, 3, 1.0f, 33, 33.0f},
        FrameWidthCase{"ScaledFrame", 100, 3, 1.5f, 33, 49.5f},
        FrameWidthCase{"MoreFramesThanPixels", 2, 3, 1.0f, 0, 0.0f},
        FrameWidthCase{"OnePixelOneFrame", 1, 1, 1.0f, 1, 1.0f}),
    CaseName());

TEST_F(SpriteTest, HeightIsTruncatedAfterScaling)
{
    Sprite sprite = makeSprite(4, 7);
    sprite.setScaleY(1.5f);
    // 7 * 1.5 = 10.5, which is truncated to 10 rather than rounded.
    EXPECT_EQ(sprite.getHeight(), 10);
}

struct HitCase {
    const char* name;
    float left;
    float top;
    float right;
    float bottom;
    bool hit;
};

void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class HitTest : public SpriteTest, public ::testing::WithParamInterface<HitCase> {};

// The sprite covers x 100 to 120 and y 50 to 60.
TEST_P(HitTest, RectanglesAgainstTheSpritesBox)
{
    const HitCase& c = GetParam();
    Sprite sprite = makeSprite(20, 10);
    sprite.setPosition(100, 50);
    EXPECT_EQ(sprite.intersectsRect(c.left, c.top, c.right, c.bottom), c.hit);
    // The integer rectangle form must agree with the float form in every case, which is why all
    // cases use whole numbers.
    EXPECT_EQ(sprite.intersectsRectOf(platform::Rect{static_cast<int>(c.left), static_cast<int>(c.top),
                  static_cast<int>(c.right), static_cast<int>(c.bottom)}),
        c.hit);
}

// Edges are inclusive: 120 and 60 still hit, while 121 and 61 miss. A rectangle covering the whole
// box, or clipping only its top-left corner, also hits.
INSTANTIATE_TEST_SUITE_P(Cases, HitTest,
    ::testing::Values(HitCase{"PointInside", 110, 55, 110, 55, true},
        HitCase{"TouchingTheRightEdge", 120, 55, 120, 55, true},
        HitCase{"TouchingTheBottomEdge", 110, 60, 110, 60, true},
        HitCase{"TouchingTheTopLeftCorner", 100, 50, 100, 50, true},
        HitCase{"JustRight", 121, 55, 121, 55, false},
        HitCase{"JustLeft", 99, 55, 99, 55, false},
        HitCase{"JustAbove", 110, 49, 110, 49, false},
        HitCase{"JustBelow", 110, 61, 110, 61, false},
        HitCase{"SpanningTheWholeSprite", 0, 0, 500, 500, true},
        HitCase{"OverlappingTheLeftEdge", 90, 40, 101, 51, true}),
    CaseName());

TEST_F(SpriteTest, OverlapsAnotherSpritesBoxAndNeverNone)
{
    Sprite sprite = makeSprite(20, 10);
    Sprite other = makeSprite(20, 10, "other");
    other.setPosition(20, 10);
    // At (20, 10) the two boxes touch only at a shared corner, which counts because edges are
    // inclusive. At x 21 there is a one-pixel gap.
    EXPECT_TRUE(sprite.overlaps(&other)) << "corner to corner";
    other.setPosition(21, 0);
    EXPECT_FALSE(sprite.overlaps(&other));
    // A null sprite must give false.
    EXPECT_FALSE(sprite.overlaps(nullptr));
}

// An angle beyond a full turn is reduced by one turn only. 7 - 2π is about 0.7168, 13 - 2π is
// about 6.7168 (still above a turn), and -7 + 2π is about -0.7168.
struct RotationCase {
    const char* name;
    float given;
    float stored;
};

void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.name; }

class RotationTest : public SpriteTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, AnglesBeyondAFullTurnAreReducedOnce)
{
    Sprite sprite = makeSprite(4, 4);
    sprite.setRotation(GetParam().given);
    EXPECT_NEAR(sprite.getRotation(), GetParam().stored, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotationTest,
    ::testing::Values(RotationCase{"WithinATurn", 3.0f, 3.0f}, RotationCase{"Seven", 7.0f, 0.7168f},
        RotationCase{"ThirteenOnlyOnce", 13.0f, 6.7168f}, RotationCase{"MinusSeven", -7.0f, -0.7168f}),
    CaseName());

TEST_F(SpriteTest, AlphaFromBrightnessKeepsTheColour)
{
    Sprite sprite = makeSprite(4, 4);
    sprite.setColour(0x20FF8040);
    // Alpha is brightness times 255, truncated, so 0.5 gives 127.5, stored as 0x7F. The RGB bytes
    // of the earlier colour stay as they were.
    sprite.setAlpha(0.5f);
    EXPECT_EQ(sprite.getColour(), 0x7FFF8040u);
    sprite.setAlpha(1.0f);
    EXPECT_EQ(sprite.getColour(), 0xFFFF8040u);
}

TEST_F(SpriteTest, AnimationAdvancesAndHidesAtTheFirstWrapWhenAsked)
{
    Sprite sprite = makeSprite(30, 10);
    workspace.writeFile("data/sprites/s.xml", spriteFile({3}, 2));
    sprite.loadSpriteFile("data/sprites/s.xml");
    sprite.setHideAtEnd(true);
    std::vector<int> frames;
    for (int tick = 0; tick < 7; ++tick)
        frames.push_back(sprite.updateAnimation());
    // With hide-at-end set, the first wrap returns -1 and hides the sprite. Later updates on the
    // hidden sprite report frame 0 and do not advance.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, -1, 0, 0, 0})) << "hidden after the wrap, so no more ticks";
    EXPECT_FALSE(sprite.isVisible());
}

TEST_F(SpriteTest, PausedOrHiddenSpritesDoNotAnimate)
{
    Sprite sprite = makeSprite(30, 10);
    workspace.writeFile("data/sprites/s.xml", spriteFile({3}, 1));
    sprite.loadSpriteFile("data/sprites/s.xml");
    sprite.pauseAnimation();
    // While paused, an update returns the current frame 0 without moving on.
    EXPECT_EQ(sprite.updateAnimation(), 0);
    sprite.resumeAnimation();
    sprite.hide();
    // Hiding stops animation just as pausing does. Showing again lets the next update reach frame
    // 1.
    EXPECT_EQ(sprite.updateAnimation(), 0);
    EXPECT_EQ(sprite.getFrame(), 0);
    sprite.show();
    EXPECT_EQ(sprite.updateAnimation(), 1);
    EXPECT_EQ(sprite.getFrame(), 1);
}

TEST_F(SpriteTest, SettingAFrameOutsideTheAnimationThrows)
{
    Sprite sprite = makeSprite(30, 10);
    try {
        // A sprite with no animation has no valid frame, not even 0.
        sprite.setFrame(0);
        FAIL() << "no animation, no frame";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "An invalid frame was specified.");
    }
    workspace.writeFile("data/sprites/s.xml", spriteFile({3}));
    sprite.loadSpriteFile("data/sprites/s.xml");
    // With three frames, 0 to 2 are accepted, while both 3 and -1 throw.
    sprite.setFrame(2);
    EXPECT_EQ(sprite.getFrame(), 2);
    EXPECT_THROW(sprite.setFrame(3), std::runtime_error);
    EXPECT_THROW(sprite.setFrame(-1), std::runtime_error);
}

TEST_F(SpriteTest, SpriteFileReadsEveryAnimationAndItsFrames)
{
    Sprite sprite = makeSprite(40, 10);
    // animation2 checks lenient parsing. The file still loads with frames="2 frames" counted as 2,
    // an unknown times attribute, a non-numeric steps value and a stray comment element.
    workspace.writeFile("data/sprites/s.xml",
        "<sprite animations=\"2\">"
        "<animation1 file=\"spin\" repeat=\"true\" frames=\"4\">"
        "<frame1 steps=\"2\"/><frame2 steps=\"1\"/><frame3 steps=\"1\"/><frame4 steps=\"1\"/></animation1>"
        "<animation2 file=\"stop\" repeat=\"false\" times=\"3x\" frames=\"2 frames\">"
        "<frame1 steps=\"1\"/><frame2 steps=\"ten\"/></animation2>"
        "<comment/></sprite>");
    sprite.loadSpriteFile("data/sprites/s.xml");
    // ASSERT stops the test here so that getAnimation(1) is never called on a sprite with fewer
    // animations.
    ASSERT_EQ(sprite.getAnimationCount(), 2);
    EXPECT_EQ(sprite.getAnimation(0).getName(), "spin");
    EXPECT_EQ(sprite.getAnimation(0).frameCount(), 4);
    EXPECT_EQ(sprite.getAnimation(1).getName(), "stop");
    EXPECT_EQ(sprite.getAnimation(1).frameCount(), 2) << "numbers from their leading digits";
    EXPECT_EQ(sprite.getFrameWidth(), 10) << "the first animation splits the image";
}

struct SpriteFileCase {
    const char* name;
    std::optional<std::string> content; // none: no file at all
    const char* message;
    int animationsKept;
};

void PrintTo(const SpriteFileCase& c, std::ostream* out) { *out << c.name; }

class SpriteFileTest : public SpriteTest, public ::testing::WithParamInterface<SpriteFileCase> {};

// Deep enough to run TinyXML's recursive parser out of stack.
std::string nestedAnimations(int depth)
{
    std::string xml = "<sprite animations=\"1\">";
    for (int i = 0; i < depth; ++i)
        xml += "<animation1 file=\"a\" repeat=\"true\" frames=\"1\">";
    return xml;
}

// Used for files that parse as XML but lack required elements, attributes or positive counts.
// Files that fail to parse, including cut-off and deeply nested ones, get the unopened message.
constexpr const char* malformed = "Unable to load sprite: data\\sprites\\bad.xml. Sprite file is probably malformed!";
constexpr const char* unopened = "Unable to open sprite: data\\sprites\\bad.xml!";

TEST_P(SpriteFileTest, BadFilesAreRejectedWithAClearMessage)
{
    const SpriteFileCase& c = GetParam();
    Sprite sprite = makeSprite(30, 10);
    if (c.content)
        workspace.writeFile("data/sprites/bad.xml", *c.content);
    try {
        sprite.loadSpriteFile("data\\sprites\\bad.xml");
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
    if (c.content) {
        // A rejected load must leave the file's bytes untouched.
        EXPECT_EQ(workspace.readFile("data/sprites/bad.xml"), *c.content) << "a reader leaves the file as it is";
    }
    // Animations read before the failing part are kept. MissingAnimationElement and
    // HugeAnimationCount keep animation1, and every other case keeps none.
    EXPECT_EQ(sprite.getAnimationCount(), c.animationsKept);
    // The sprite must stay usable after a rejected file: frame 0, a width that is not negative,
    // and an update that does not fault.
    EXPECT_EQ(sprite.getFrame(), 0);
    EXPECT_GE(sprite.getFrameWidth(), 0);
    sprite.updateAnimation();
}

// Cut-off characters, truncated tags, plain text and deep nesting all fail inside the XML parser.
// Missing or non-positive counts, missing attributes and missing numbered elements fail after
// parsing.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteFileTest,
    ::testing::Values(SpriteFileCase{"MissingFile", std::nullopt, unopened, 0},
        SpriteFileCase{"NotXml", "this is not a sprite", unopened, 0},
        SpriteFileCase{"Empty", "", unopened, 0},
        SpriteFileCase{"Truncated", "<sprite animations=\"1\"><animation1 file=\"a\" repeat", unopened, 0},
        SpriteFileCase{"NestedSixtyThousandDeep", nestedAnimations(60000), unopened, 0},
        SpriteFileCase{"EndingInsideACharacter", "<?xml version=\"1.0\"?><sprite animations=\"1\">\xE0", unopened, 0},
        SpriteFileCase{"EndingInsideACharacterOfAValue", "<?xml version=\"1.0\"?><sprite animations=\"\xF0", unopened,
            0},
        SpriteFileCase{"NoSpriteElement", "<picture animations=\"1\"/>", malformed, 0},
        SpriteFileCase{"NoAnimationsAttribute", "<sprite/>", malformed, 0},
        SpriteFileCase{"ZeroAnimations", "<sprite animations=\"0\"/>", malformed, 0},
        SpriteFileCase{"NegativeAnimations", "<sprite animations=\"-2\"/>", malformed, 0},
        SpriteFileCase{"MissingAnimationElement",
            "<sprite animations=\"2\"><animation1 file=\"a\" repeat=\"true\" frames=\"1\">"
            "<frame1 steps=\"1\"/></animation1></sprite>",
            malformed, 1},
        SpriteFileCase{"HugeAnimationCount",
            "<sprite animations=\"99999999999\"><animation1 file=\"a\" repeat=\"true\" frames=\"1\">"
            "<frame1 steps=\"1\"/></animation1></sprite>",
            malformed, 1},
        SpriteFileCase{"MissingFileAttribute",
            "<sprite animations=\"1\"><animation1 repeat=\"true\" frames=\"1\"><frame1 steps=\"1\"/></animation1>"
            "</sprite>",
            malformed, 0},
        SpriteFileCase{"MissingRepeatAttribute",
            "<sprite animations=\"1\"><animation1 file=\"a\" frames=\"1\"><frame1 steps=\"1\"/></animation1>"
            "</sprite>",
            malformed, 0},
        SpriteFileCase{"MissingFramesAttribute",
            "<sprite animations=\"1\"><animation1 file=\"a\" repeat=\"true\"><frame1 steps=\"1\"/></animation1>"
            "</sprite>",
            malformed, 0},
        SpriteFileCase{"ZeroFrames",
            "<sprite animations=\"1\"><animation1 file=\"a\" repeat=\"true\" frames=\"0\"/></sprite>", malformed, 0},
        SpriteFileCase{"FramesWithoutDigits",
            "<sprite animations=\"1\"><animation1 file=\"a\" repeat=\"true\" frames=\"many\"/></sprite>", malformed,
            0},
        SpriteFileCase{"MissingFrameElement",
            "<sprite animations=\"1\"><animation1 file=\"a\" repeat=\"true\" frames=\"2\"><frame1 steps=\"1\"/>"
            "</animation1></sprite>",
            malformed, 0},
        SpriteFileCase{"MissingStepsAttribute",
            "<sprite animations=\"1\"><animation1 file=\"a\" repeat=\"true\" frames=\"1\"><frame1/></animation1>"
            "</sprite>",
            malformed, 0}),
    CaseName());

struct ImageFileCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const ImageFileCase& c, std::ostream* out) { *out << c.name; }

class OddImageTest : public SpriteTest, public ::testing::WithParamInterface<ImageFileCase> {};

TEST_P(OddImageTest, OddSizesLoadWithTheirOwnSize)
{
    Sprite sprite = makeSprite(GetParam().width, GetParam().height);
    EXPECT_EQ(sprite.getFrameWidth(), GetParam().width);
    EXPECT_EQ(sprite.getHeight(), GetParam().height);
}

// Sizes that are one pixel, odd, not a power of two or very wide must each keep their own frame
// width and height.
INSTANTIATE_TEST_SUITE_P(Cases, OddImageTest,
    ::testing::Values(ImageFileCase{"OnePixel", 1, 1}, ImageFileCase{"OddBoth", 3, 5},
        ImageFileCase{"NotAPowerOfTwo", 115, 115}, ImageFileCase{"Wide", 1000, 1}),
    CaseName());

TEST_F(SpriteTest, MissingOrDamagedImagesGiveTheTextureMessage)
{
    try {
        // The thrown message names the path lower-cased, keeping the backslashes as given.
        Sprite sprite("record", display, "data\\Images\\Gone.png", false);
        FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot create texture: data\\images\\gone.png");
    }
    // A short file that starts like an image but breaks off must also throw.
    workspace.writeFile("data/images/broken.png", std::string("\x89PNG\r\n\x1a\n broken", 16));
    EXPECT_THROW(Sprite("record", display, "data/images/broken.png", false), std::runtime_error);
}

TEST_F(SpriteTest, SpritesOfOneNameAndImageShareTheirTexture)
{
    Sprite first = makeSprite(4, 4);
    Sprite second = makeSprite(4, 4);
    Sprite other = makeSprite(4, 4, "other");
    // The share key joins the sprite name and the file. Same name and file share one GPU texture,
    // while another name gets its own.
    EXPECT_EQ(first.getD3DTexture(), second.getD3DTexture());
    EXPECT_NE(first.getD3DTexture(), other.getD3DTexture());
}

TEST_F(SpriteTest, ChangeImageLoadsANewFileUnderItsOwnName)
{
    Sprite sprite = makeSprite(4, 4);
    platform::GpuTexture* before = sprite.getD3DTexture();
    // Changing to the file already shown keeps the same texture.
    sprite.changeImage("data/images/4x4.png");
    EXPECT_EQ(sprite.getD3DTexture(), before) << "the same file changes nothing";
    writeImage(workspace, "data/images/other.png", 8, 2, red);
    sprite.changeImage("data/images/other.png");
    EXPECT_EQ(sprite.getTextureName(), "data/images/other.png");
    EXPECT_EQ(sprite.getTexture().getShareKey(), "data/images/other.png");
    EXPECT_EQ(sprite.getFrameWidth(), 8);
    // A count of -1 means the entry is gone. Releasing the last handle on the name plus the old
    // file removed it from the shared list.
    EXPECT_EQ(Texture::referenceCount("record-data/images/4x4.png"), -1) << "the old picture went with its last handle";
}

TEST_F(SpriteTest, ClearAlphaMakesEveryTexelTransparent)
{
    auto sprite = alphaSprite("target", 3, 2, 0xFF);
    // Only the alpha byte drops to zero, and the colour bytes 0x123456 stay.
    sprite->clearAlpha();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(sprite->getD3DTexture()->pixels().pixel(x, y), 0x00123456u);
    }
}

TEST_F(SpriteTest, CopyAlphaTouchesOnlyTheCommonArea)
{
    auto target = alphaSprite("target", 4, 3, 0xFF);
    auto smaller = alphaSprite("smaller", 2, 2, 0x40);
    // Only the area both images cover is copied. A 2 by 2 source changes columns and rows 0 to 1,
    // leaving column 2 and row 2 at 0xFF, and a 9 by 9 source is clipped to the 4 by 3 target.
    target->copyAlphaFrom(*smaller);
    EXPECT_EQ(alphaAt(*target, 1, 1), 0x40u);
    EXPECT_EQ(alphaAt(*target, 2, 1), 0xFFu);
    EXPECT_EQ(alphaAt(*target, 1, 2), 0xFFu);

    auto larger = alphaSprite("larger", 9, 9, 0x10);
    target->copyAlphaFrom(*larger);
    EXPECT_EQ(alphaAt(*target, 3, 2), 0x10u);
}

TEST_F(SpriteTest, AlphaMapWipesInFromItsOffsetAndFillsTheLeft)
{
    auto target = alphaSprite("target", 6, 2, 0x00);
    auto map = alphaSprite("map", 2, 1, 0x80);
    // At offset 2 with fill, columns left of the offset become opaque and the map's two columns
    // land on columns 2 and 3. Columns 4 and 5 stay 0. Row 1 lies below the one-row map, so only
    // its fill columns change.
    target->applyAlphaMap(*map, 2, true);
    std::vector<std::uint32_t> firstRow;
    for (int x = 0; x < 6; ++x)
        firstRow.push_back(alphaAt(*target, x, 0));
    EXPECT_EQ(firstRow, (std::vector<std::uint32_t>{0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00}));
    EXPECT_EQ(alphaAt(*target, 2, 1), 0x00u) << "rows below the map are only filled";
    EXPECT_EQ(alphaAt(*target, 1, 1), 0xFFu);
}

TEST_F(SpriteTest, AlphaMapWithASecondMapTakesItsAlphaAndStaysInsideEveryImage)
{
    auto target = alphaSprite("target", 6, 3, 0x00);
    auto map = alphaSprite("map", 10, 10, 0xF0);
    auto second = alphaSprite("second", 4, 2, 0x3C);
    // With a second map, the fill takes the second map's alpha 0x3C, and copied texels get map AND
    // second: 0xF0 & 0x3C = 0x30. Both effects stay inside the second map's 4 by 2 area.
    target->applyAlphaMap(*map, 1, true, second.get());
    EXPECT_EQ(alphaAt(*target, 0, 0), 0x3Cu) << "fill takes the second map's alpha";
    EXPECT_EQ(alphaAt(*target, 1, 0), 0x30u) << "map AND second map";
    EXPECT_EQ(alphaAt(*target, 3, 1), 0x30u);
    EXPECT_EQ(alphaAt(*target, 4, 0), 0x00u) << "past the second map's width";
    EXPECT_EQ(alphaAt(*target, 1, 2), 0x00u) << "below the second map's height";
}

TEST_F(SpriteTest, AlphaMapAtOffsetZeroOrLessWipesNothing)
{
    auto target = alphaSprite("target", 4, 1, 0x00);
    auto map = alphaSprite("map", 4, 1, 0xFF);
    // An offset of 0 or below changes nothing, even with fill set and a map that covers the whole
    // target.
    target->applyAlphaMap(*map, 0, true);
    target->applyAlphaMap(*map, -3, true);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(alphaAt(*target, x, 0), 0x00u);
}

class SpriteWithEngineTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        workspace.writeAssets({{"halo", "data/images/halo.png"}});
        // The engine is built after the asset list is written, and that list holds the halo key
        // that addHalo looks up.
        engine = std::make_unique<Engine>();
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(SpriteWithEngineTest, BlinkShowsABrightCopyAboveAndHidesTheSprite)
{
    workspace.writeFile("data/images/r.png", pngImage(1, 1, 0xFFC80000));
    Sprite* sprite = engine->addSprite("rec-ord", "data/images/r.png", false, false, false);
    sprite->setPosition(30, 40);
    sprite->setZ(5);
    // The blink copy adds 95 to each colour byte with wraparound. Red 0xC8 + 0x5F wraps to 0x27,
    // and green and blue go from 0 to 0x5F. The copy sits one Z above at the same position, and
    // the original is hidden.
    sprite->showBlinkImage(*engine);
    Sprite* blink = sprite->getBlinkImage();
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->getName(), "blink_data/images/r.png") << "the file after the name and its hyphen";
    EXPECT_EQ(blink->getD3DTexture()->pixels().pixel(0, 0), 0xFF275F5Fu);
    EXPECT_FLOAT_EQ(blink->getX(), 30);
    EXPECT_FLOAT_EQ(blink->getY(), 40);
    EXPECT_EQ(blink->getZ(), 6);
    EXPECT_TRUE(blink->isVisible());
    EXPECT_FALSE(sprite->isVisible());

    // Hiding the blink copy does not bring the original back.
    sprite->hideBlinkImage();
    EXPECT_FALSE(blink->isVisible());
    EXPECT_FALSE(sprite->isVisible());
    // A second show reuses the existing copy, so the engine still holds only two sprites.
    sprite->showBlinkImage(*engine);
    EXPECT_EQ(sprite->getBlinkImage(), blink) << "made once";
    EXPECT_EQ(engine->getSprites().size(), 2u);

    engine->removeSprite(sprite);
    EXPECT_TRUE(engine->getSprites().empty()) << "the copy goes with the sprite";
}

TEST_F(SpriteWithEngineTest, HaloStaysCentredOnItsHoverableOneZAbove)
{
    writeImage(workspace, "data/images/button.png", 20, 10, red);
    writeImage(workspace, "data/images/halo.png", 31, 17, red);
    auto* button = static_cast<Hoverable*>(engine->addSprite("button", "data/images/button.png", false, true, false));
    // Confirms the sprite really is hoverable before the static_cast result is relied on any
    // further.
    ASSERT_TRUE(button->isHoverable());
    button->setZ(3);
    Sprite* halo = button->addHalo("halo");
    EXPECT_EQ(halo->getZ(), 4);
    EXPECT_FALSE(halo->isVisible());
    button->setPosition(100, 50);
    // Centring uses integer halves, so (31 - 20) / 2 is 5 and x is 95 rather than 94.5.
    EXPECT_FLOAT_EQ(halo->getX(), 95) << "100 - (31 - 20) / 2";
    EXPECT_FLOAT_EQ(halo->getY(), 47) << "50 - ((17 - 1) - 10) / 2";
    // A Z change on the hoverable carries over to its halo, keeping it one above.
    button->setZ(7);
    EXPECT_EQ(halo->getZ(), 8);
    button->showHalo();
    EXPECT_TRUE(halo->isVisible());

    engine->removeSprite(button);
    EXPECT_TRUE(engine->getSprites().empty()) << "the halo goes with its hoverable";
}

}
