/*
 * Checks how Engine keeps, orders and draws its sprites, text sprites and fonts, and how its
 * slide, growth, fade and animation passes walk them. The harness engine has assets for two 8 by 8
 * solid images, a 96 by 10 strip and a default font, and draws onto a white frame. Tests read
 * either the frame's pixels or the harness's scene dump, whose lines list drawables in drawing
 * order. Several tests register DrawablePoints on the extra slide, growth and fade lists and
 * unregister them before they go out of scope.
 */
#include "engine/BitmapFont.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "support/CaseName.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include "engine/DrawablePoint.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t white = 0xFFFFFFFF;

// A small engine with a few images registered as assets.
class EngineDrawablesTest : public ::testing::Test {
protected:
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        options.width = 64;
        options.height = 48;
        // Keys map to files: addSpriteByKey looks a sprite's image up by key, and an unknown key
        // throws.
        options.assets = {{"red", "data/images/red.png"}, {"blue", "data/images/blue.png"},
            {"wide", "data/images/wide.png"}, {"font_default_bitmap", "data/fonts/default.png"},
            {"font_default_metrics", "data/fonts/default.dat"}};
        return options;
    }

    void SetUp() override
    {
        writeImage(harness.workspace(), "data/images/red.png", 8, 8, red);
        writeImage(harness.workspace(), "data/images/blue.png", 8, 8, blue);
        writeImage(harness.workspace(), "data/images/wide.png", 96, 10, red);
        // With FontFixture(8), an 'A' drawn at (10, 10) fills pixels up to (17, 17), as the shadow
        // test reads.
        FontFixture(8).write(harness.workspace(), "data/fonts/default.png", "data/fonts/default.dat");
    }

    Sprite* sprite(const std::string& key, float x, float y, int z)
    {
        Sprite* added = engine().addSpriteByKey(key);
        added->setPosition(x, y);
        added->setZ(z);
        return added;
    }

    BitmapFont* font()
    {
        // Loaded on first use and cached, so tests that never draw text never touch the font
        // files.
        if (!defaultFont)
            defaultFont = engine().addFont("data\\fonts\\default.png", "data\\fonts\\default.dat");
        return defaultFont;
    }

    TextSprite* text(const std::string& content, float x, float y, int z, std::uint32_t colour = 0xFF000000)
    {
        TextSprite* added = engine().addTextSprite(content, font(), x, y, colour, 1000);
        added->setZ(z);
        return added;
    }

    Engine& engine() { return harness.engine(); }

    EngineHarness harness{options()};
    BitmapFont* defaultFont = nullptr;
};

TEST_F(EngineDrawablesTest, SpritesAreDrawnByZThenYThenListOrder)
{
    // The colours only tag the sprites so the dump below tells them apart.
    sprite("red", 0, 20, 2)->setColour(0xFF000001);
    sprite("red", 0, 10, 2)->setColour(0xFF000002);
    sprite("blue", 0, 5, 3);
    sprite("red", 0, 10, 2)->setColour(0xFF000003);
    sprite("blue", 0, 50, 1);
    // Sorted by ascending z, then ascending y; sprites equal in both keep the order they were
    // added in, as the 0xFF000002 and 0xFF000003 pair shows.
    EXPECT_EQ(harness.scene().lines(), (std::vector<std::string>{
                                           "blue data/images/blue.png 0,50 z1 FFFFFFFF frame 0",
                                           "red data/images/red.png 0,10 z2 FF000002 frame 0",
                                           "red data/images/red.png 0,10 z2 FF000003 frame 0",
                                           "red data/images/red.png 0,20 z2 FF000001 frame 0",
                                           "blue data/images/blue.png 0,5 z3 FFFFFFFF frame 0",
                                       }));
}

TEST_F(EngineDrawablesTest, HigherZIsPaintedOver)
{
    sprite("blue", 4, 4, 2);
    sprite("red", 0, 0, 1);
    harness.pass();
    // (5, 5) lies in both 8 by 8 images, and the higher z wins although that sprite was added
    // first.
    EXPECT_EQ(harness.frame().pixel(5, 5), blue);
    EXPECT_EQ(harness.frame().pixel(1, 1), red);
    EXPECT_EQ(harness.frame().pixel(20, 20), white);
}

TEST_F(EngineDrawablesTest, ImagesAndTextInterleaveExactlyByZ)
{
    constexpr std::uint32_t green = 0xFF00FF00;
    sprite("red", 0, 0, 5);
    // The text's z lies between the two images, so it must be drawn after the red image and before
    // the blue one, not in a layer of its own.
    text("A", 2, 2, 6, green);
    sprite("blue", 4, 0, 7);
    harness.pass();
    const platform::Image frame = harness.frame();
    EXPECT_EQ(frame.pixel(2, 2), green) << "text over the red image";
    EXPECT_EQ(frame.pixel(5, 3), blue) << "the blue image over the text";
    EXPECT_EQ(frame.pixel(1, 3), 0xFF000000u) << "the text's shadow, one pixel left and down";
}

TEST_F(EngineDrawablesTest, TextInOneRunIsDrawnFontByFontInLoadOrder)
{
    BitmapFont* first = font();
    FontFixture(4).write(harness.workspace(), "data/fonts/second.png", "data/fonts/second.dat");
    BitmapFont* second = engine().addFont("data/fonts/second.png", "data/fonts/second.dat");
    ASSERT_NE(second, nullptr);
    engine().addTextSprite("second font, low z", second, 0, 0, white, 100)->setZ(1);
    engine().addTextSprite("first font, high z", first, 0, 0, white, 100)->setZ(2);
    sprite("red", 0, 0, 3);
    engine().addTextSprite("after the image", second, 0, 0, white, 100)->setZ(4);
    // Text between two images is drawn as one run, grouped by font in load order whatever its z,
    // so the low-z second font follows the first. The image ends the run, so the next text comes
    // after it.
    EXPECT_EQ(harness.scene().texts(),
        (std::vector<std::string>{"first font, high z", "second font, low z", "after the image"}));
}

// Nothing edits a font once it is loaded (colour and scale are each text
// sprite's), so every asker of the same files shares one.
TEST_F(EngineDrawablesTest, AFontIsLoadedOnceForEveryAskerOfItsFiles)
{
    BitmapFont* first = font();
    EXPECT_EQ(engine().addFont("data\\fonts\\default.png", "data\\fonts\\default.dat"), first);
    EXPECT_EQ(engine().getFonts().size(), 1u);

    FontFixture(4).write(harness.workspace(), "data/fonts/narrow.png", "data/fonts/narrow.dat");
    // Same bitmap, other metrics file: a separate font, so a font is identified by both files
    // together.
    BitmapFont* otherWidths = engine().addFont("data\\fonts\\default.png", "data\\fonts\\narrow.dat");
    ASSERT_NE(otherWidths, nullptr);
    EXPECT_NE(otherWidths, first) << "the same picture with other widths is another font";
    EXPECT_EQ(engine().getFonts().size(), 2u);

    text("red", 0, 0, 1, red);
    // Both texts share the default font, yet the second is blue and twice as wide.
    text("blue", 0, 20, 1, blue)->setScaleX(2);
    harness.pass();
    const platform::Image frame = harness.frame();
    EXPECT_EQ(frame.pixel(1, 1), red);
    EXPECT_EQ(frame.pixel(1, 21), blue) << "each sprite keeps its colour and scale in the shared font";
    EXPECT_EQ(frame.pixel(10, 30), blue);
}

TEST_F(EngineDrawablesTest, TextShadowIsDrawnBelowTheText)
{
    text("A", 10, 10, 1, red);
    harness.pass();
    const platform::Image frame = harness.frame();
    EXPECT_EQ(frame.pixel(10, 10), red);
    EXPECT_EQ(frame.pixel(17, 17), red);
    EXPECT_EQ(frame.pixel(9, 11), 0xFF000000u) << "shadow at the left";
    // The shadow is black, one pixel left and one down, and lies under the text, since (10, 10)
    // and (17, 17) stay red.
    EXPECT_EQ(frame.pixel(10, 18), 0xFF000000u) << "shadow below";
    EXPECT_EQ(frame.pixel(9, 10), white);
    EXPECT_EQ(frame.pixel(17, 18), white);
}

TEST_F(EngineDrawablesTest, OpaqueMagentaInAnImageIsNotDrawn)
{
    harness.workspace().writeFile("data/images/keyed.png", pngImage(2, 1, {0xFFFF00FF, red}));
    // The keyed first pixel at (4, 4) lets the white background through.
    engine().addSprite("keyed", "data/images/keyed.png", false, false, false)->setPosition(4, 4);
    harness.pass();
    EXPECT_EQ(harness.frame().pixel(4, 4), white);
    EXPECT_EQ(harness.frame().pixel(5, 4), red);
}

struct SourceCase {
    const char* name;
    // y, scaleX, frame and visibleFraction are applied to the wide sprite; source is the expected
    // cut.
    float y;
    float scaleX;
    int frame;
    float visibleFraction;
    platform::Rect source;
};

void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class SourceRectTest : public EngineDrawablesTest, public ::testing::WithParamInterface<SourceCase> {};

// The wide image is 96 by 10 pixels, three frames of 32.
TEST_P(SourceRectTest, TheFrameIsCutFromTheImage)
{
    const SourceCase& c = GetParam();
    // spriteFile({3}) splits the 96 pixel strip into three 32 pixel frames.
    harness.workspace().writeFile("data/sprites/three.xml", spriteFile({3}));
    Sprite* wide = sprite("wide", 0, c.y, 1);
    wide->loadSpriteFile("data/sprites/three.xml");
    wide->setFrame(c.frame);
    wide->setScaleX(c.scaleX);
    wide->setVisibleWidthFraction(c.visibleFraction);
    // imageDrawing computes what a render would send to the device, without drawing anything.
    const platform::Rect source = Engine::imageDrawing(*wide).source;
    EXPECT_EQ(source.left, c.source.left);
    EXPECT_EQ(source.top, 0);
    EXPECT_EQ(source.right, c.source.right);
    EXPECT_EQ(source.bottom, c.source.bottom);
}

// Half a pixel of y takes one row off the bottom (10 to 9) and a scale of 1.1 takes one column off
// the right (32 to 31). Frame 1 shifts the cut to 32..64, and a visible fraction of 0.5 keeps 16
// of the 32 columns.
INSTANTIATE_TEST_SUITE_P(Cases, SourceRectTest,
    ::testing::Values(SourceCase{"WholeFrame", 100, 1, 0, 1, {0, 0, 32, 10}},
        SourceCase{"HalfPixelYIsOnePixelShorter", 100.5f, 1, 0, 1, {0, 0, 32, 9}},
        SourceCase{"FractionalWidthIsOnePixelNarrower", 100, 1.1f, 0, 1, {0, 0, 31, 10}},
        SourceCase{"SecondFrame", 100, 1, 1, 1, {32, 0, 64, 10}},
        SourceCase{"HalfVisible", 100, 1, 0, 0.5f, {0, 0, 16, 10}}),
    CaseName());

TEST_F(EngineDrawablesTest, ImageDrawingCarriesScaleRotationPositionAndColour)
{
    Sprite* red = sprite("red", 3.5f, 4, 1);
    red->setScale(2);
    red->setRotation(1.5f);
    red->setColour(0x80FFFFFF);
    const platform::ImageDrawing drawing = Engine::imageDrawing(*red);
    EXPECT_FLOAT_EQ(drawing.scaleX, 2);
    // The red image is 8 wide, so the centre stays at 4 although the scale doubled the drawn size.
    EXPECT_FLOAT_EQ(drawing.centreX, 4) << "half the width when it was made";
    EXPECT_FLOAT_EQ(drawing.rotation, 1.5f);
    EXPECT_FLOAT_EQ(drawing.x, 3.5f);
    EXPECT_EQ(drawing.colour, 0x80FFFFFFu);
    EXPECT_EQ(drawing.sampling, platform::Sampling::Linear);
}

TEST_F(EngineDrawablesTest, QuadSpritesGoThroughTheQuadPath)
{
    Sprite* quad = sprite("red", 10, 10, 1);
    // With quad drawing on, the sprite goes through Display's quad path instead of the image
    // drawing.
    quad->setQuadDrawing(true);
    quad->setPerspective(3);
    harness.pass();
    const platform::Image frame = harness.frame();
    EXPECT_EQ(frame.pixel(12, 12), red);
    // The red image covers columns 10 to 17, but the quad's top row starts at 9; in the bottom
    // row, 17, column 9 stays white.
    EXPECT_EQ(frame.pixel(9, 10), red) << "the top edge one pixel left of the bottom edge";
    EXPECT_EQ(frame.pixel(9, 17), white);
}

TEST_F(EngineDrawablesTest, HiddenSpritesAreListedButNotDrawn)
{
    sprite("red", 0, 0, 1)->hide();
    text("gone", 0, 0, 2)->hide();
    harness.pass();
    EXPECT_EQ(harness.frame().pixel(1, 1), white);
    // lines() lists visible drawables only; lines(true) adds the hidden ones.
    EXPECT_TRUE(harness.scene().lines().empty());
    EXPECT_EQ(harness.scene().lines(true).size(), 2u);
}

TEST_F(EngineDrawablesTest, SpritesFadedOutCompletelyCostNoFrame)
{
    Sprite* faded = sprite("red", 0, 0, 1);
    faded->setColour(0x00FFFFFF);
    Sprite* quad = sprite("blue", 20, 0, 1);
    quad->setQuadDrawing(true);
    quad->setColour(0x00FFFFFF);
    harness.pass();
    EXPECT_EQ(harness.frame().pixel(1, 1), white);
    EXPECT_EQ(harness.frame().pixel(22, 2), white);
    // Alpha 0 skips the draw but not the listing.
    EXPECT_EQ(harness.scene().lines().size(), 2u) << "still visible sprites, only not drawn";

    // Moving and animating what nobody can see leaves the frame on the screen.
    faded->setPosition(5, 5);
    quad->setPosition(30, 5);
    harness.pass();
    // When only invisible sprites change, no new frame is presented.
    EXPECT_FALSE(engine().getDisplay().getDevice()->presentedLastFrame());

    faded->setColour(0x01FFFFFF);
    harness.pass();
    EXPECT_TRUE(engine().getDisplay().getDevice()->presentedLastFrame()) << "the faintest alpha is drawn";
}

TEST_F(EngineDrawablesTest, SceneDumpReadsLikeTheScreen)
{
    Sprite* record = sprite("red", 10, 20, 5);
    harness.workspace().writeFile("data/sprites/three.xml", spriteFile({3}));
    Sprite* spinner = sprite("wide", 0, 0, 2);
    spinner->loadSpriteFile("data/sprites/three.xml");
    spinner->setFrame(2);
    text("SCORE: 10", 100, 5, 9);
    record->setColour(0x80FFFFFF);
    sprite("blue", 1, 1, 1)->hide();
    // Hidden entries are marked, text lines quote their content, and all appear in z order.
    EXPECT_EQ(harness.scene().lines(true), (std::vector<std::string>{
                                               "blue data/images/blue.png 1,1 z1 FFFFFFFF frame 0 hidden",
                                               "wide data/images/wide.png 0,0 z2 FFFFFFFF frame 2",
                                               "red data/images/red.png 10,20 z5 80FFFFFF frame 0",
                                               "text \"SCORE: 10\" 100,5 z9 FF000000",
                                           }));
    EXPECT_EQ(harness.scene().find("SCORE: 10")->z, 9);
    EXPECT_EQ(harness.scene().find("missing"), nullptr);
}

TEST_F(EngineDrawablesTest, AddingByAMissingKeyThrows)
{
    try {
        engine().addSpriteByKey("nothing");
        FAIL() << "added";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to load asset: nothing");
    }
    // The failed add leaves no half-made sprite in the list.
    EXPECT_TRUE(engine().getSprites().empty());
}

TEST_F(EngineDrawablesTest, AtFrontPutsTheSpriteFirstInTheList)
{
    engine().addSprite("second", "data/images/red.png", false, false, false);
    // true puts the sprite at the front, ahead of the one added before it.
    engine().addSprite("first", "data/images/red.png", true, false, false);
    EXPECT_EQ(harness.scene().lines()[0], "first data/images/red.png 0,0 z0 FFFFFFFF frame 0");
}

TEST_F(EngineDrawablesTest, RemovingASpriteDeletesItAndItsSlideRegistration)
{
    Sprite* doomed = sprite("red", 0, 0, 1);
    Sprite* kept = sprite("blue", 0, 0, 1);
    engine().addSlidable(doomed);
    engine().removeSprite(doomed);
    EXPECT_EQ(engine().getSprites().size(), 1u);
    Sprite stranger("stranger", engine().getDisplay(), "data/images/red.png", false);
    // A sprite that was never added and a null pointer are both ignored.
    engine().removeSprite(&stranger);
    engine().removeSprite(nullptr);
    EXPECT_EQ(engine().getSprites().front().get(), kept);
    // Stepping slides after the removal must not reach the deleted sprite, whose slide
    // registration went with it.
    engine().stepSlides();
}

TEST_F(EngineDrawablesTest, TextSpritesAreDeletedOrHandedBack)
{
    TextSprite* kept = text("kept", 0, 0, 1);
    TextSprite* deleted = text("deleted", 0, 0, 1);
    // With true, the list lets go and hands the sprite back; without it, the sprite is deleted and
    // nullptr is returned.
    std::unique_ptr<TextSprite> back = engine().removeTextSprite(kept, true);
    EXPECT_EQ(back.get(), kept);
    EXPECT_EQ(engine().removeTextSprite(deleted), nullptr);
    EXPECT_TRUE(engine().getSprites().empty());
    EXPECT_EQ(engine().removeTextSprite(back.get()), nullptr) << "not in the list: left alone";
    EXPECT_EQ(back->getText(), "kept");
    // A sprite that was handed back can be given to the engine again.
    engine().addRenderable(std::move(back));
    EXPECT_EQ(harness.scene().texts(), std::vector<std::string>{"kept"});
}

struct FontErrorCase {
    const char* name;
    const char* bitmap;
    const char* metrics;
    const char* error;
};

void PrintTo(const FontErrorCase& c, std::ostream* out) { *out << c.name; }

class FontErrorTest : public EngineDrawablesTest, public ::testing::WithParamInterface<FontErrorCase> {};

TEST_P(FontErrorTest, AFontThatCannotBeReadIsNotRegistered)
{
    const FontErrorCase& c = GetParam();
    // A metrics file of 100 bytes, too short to be read.
    harness.workspace().writeFile("data/fonts/short.dat", std::string(100, '\x08'));
    EXPECT_EQ(engine().addFont(c.bitmap, c.metrics), nullptr);
    EXPECT_EQ(engine().getErrorText(), c.error);
    EXPECT_TRUE(engine().getFonts().empty());

    // A text sprite with no font measures 0 and draws nothing, and the pass still succeeds.
    TextSprite* orphan = engine().addTextSprite("no font", nullptr, 0, 0, 0xFF000000, 100);
    EXPECT_EQ(orphan->measure(), 0);
    EXPECT_EQ(harness.pass(), resultOk);
    EXPECT_EQ(harness.frame().pixel(0, 0), white);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontErrorTest,
    ::testing::Values(FontErrorCase{"MissingBitmap", "data\\fonts\\none.png", "data\\fonts\\default.dat",
                          "Unable to load font data\\fonts\\none.png"},
        FontErrorCase{"MissingMetrics", "data\\fonts\\default.png", "data\\fonts\\none.dat",
            "Unable to load character size data for font data\\fonts\\none.dat"},
        FontErrorCase{"ShortMetrics", "data\\fonts\\default.png", "data\\fonts\\short.dat",
            "Unable to load character size data for font data\\fonts\\short.dat"}),
    CaseName());

TEST_F(EngineDrawablesTest, FontsComeBackAfterTheDeviceWasLost)
{
    text("A", 10, 10, 1, red);
    // Freeing and rebuilding volatile resources, as after a lost device, must rebuild the font's
    // texture too.
    engine().freeVolatileResources();
    engine().initVolatileResources();
    harness.pass();
    EXPECT_EQ(harness.frame().pixel(12, 12), red);
}

class EnginePassesTest : public EngineDrawablesTest {};

TEST_F(EnginePassesTest, ASlideCallbackRemovingAnotherArrivedSpriteSkipsItsCallback)
{
    Sprite* first = sprite("red", 0, 0, 1);
    Sprite* second = sprite("blue", 0, 0, 1);
    std::vector<std::string> completed;
    first->slideToThen(10, 0, 20, [&] {
        completed.push_back("first");
        // Both sprites arrive in this pass; the first's callback deletes the second, whose
        // callback is then skipped.
        engine().removeSprite(second);
    }, 0);
    second->slideToThen(0, 10, 20, [&] { completed.push_back("second"); }, 0);
    engine().stepSlides();
    EXPECT_EQ(completed, std::vector<std::string>{"first"});
    EXPECT_EQ(engine().getSprites().size(), 1u);
    // Positions are final before any callback runs.
    EXPECT_FLOAT_EQ(first->getX(), 10) << "arrived before its callback ran";
}

TEST_F(EnginePassesTest, CallbacksRunAfterTheWalkSpritesFirstThenTheExtraList)
{
    DrawablePoint extra;
    engine().addSlidable(&extra);
    Sprite* moving = sprite("red", 0, 0, 1);
    std::vector<std::string> completed;
    extra.slideToThen(5, 0, 10, [&] { completed.push_back("extra"); }, 0);
    moving->slideToThen(5, 0, 10, [&] {
        completed.push_back("sprite");
        // Registered during the callbacks: not stepped in this pass.
        sprite("blue", 0, 0, 1)->slideToThen(1, 0, 10, [&] { completed.push_back("late"); }, 0);
    }, 0);
    engine().stepSlides();
    // Sprite callbacks run before the extra list's, and only after every entry has been stepped;
    // the sprite added inside a callback waits for the next pass.
    EXPECT_EQ(completed, (std::vector<std::string>{"sprite", "extra"}));
    engine().stepSlides();
    EXPECT_EQ(completed.back(), "late");
    engine().removeSlidable(&extra);
}

TEST_F(EnginePassesTest, AnExtraSlidableRemovedByAnEarlierCallbackIsSkipped)
{
    DrawablePoint first;
    DrawablePoint second;
    engine().addSlidable(&first);
    engine().addSlidable(&second);
    std::vector<std::string> completed;
    first.slideToThen(1, 0, 5, [&] {
        completed.push_back("first");
        // Removing an entry from inside a callback also skips that entry's pending callback.
        engine().removeSlidable(&second);
    }, 0);
    second.slideToThen(1, 0, 5, [&] { completed.push_back("second"); }, 0);
    engine().stepSlides();
    EXPECT_EQ(completed, std::vector<std::string>{"first"});
    engine().removeSlidable(&first);
}

TEST_F(EnginePassesTest, AnEntryRegisteredTwiceIsUnregisteredWhole)
{
    DrawablePoint extra;
    engine().addSlidable(&extra);
    engine().addSlidable(&extra);
    extra.slideTo(10, 0, 1);
    // One removal takes out both registrations.
    engine().removeSlidable(&extra);
    engine().stepSlides();
    EXPECT_FLOAT_EQ(extra.getX(), 0) << "no registration is left to step it";
}

TEST_F(EnginePassesTest, TimedSlidesMoveByTheElapsedTime)
{
    Sprite* moving = sprite("red", 0, 0, 1);
    bool arrived = false;
    moving->slideOverEasedThen(100, 0, 1000, -1, [&] { arrived = true; });
    harness.advance(500, 100);
    // Halfway through the 1000 tick slide, the sprite is halfway to 100.
    EXPECT_FLOAT_EQ(moving->getX(), 50);
    harness.advance(600, 100);
    EXPECT_TRUE(arrived);
}

TEST_F(EnginePassesTest, GrowthStepsImagesButNotText)
{
    Sprite* image = sprite("red", 0, 0, 1);
    TextSprite* label = text("grow", 0, 0, 1);
    image->growTo(2, 2, 0.5f, {});
    label->growTo(2, 2, 0.5f, {});
    // A growth step of 0.5 takes the image from 1 to 1.5, while the text sprite is not stepped.
    engine().stepGrowth();
    EXPECT_FLOAT_EQ(image->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(label->getScaleX(), 1);

    DrawablePoint extra;
    engine().addGrowable(&extra);
    bool grown = false;
    extra.growTo(3, 3, 5, [&] { grown = true; });
    engine().stepGrowth();
    // With a step of 5 the extra entry reaches 3 in one pass and its callback runs.
    EXPECT_TRUE(grown);
    engine().removeGrowable(&extra);
}

TEST_F(EnginePassesTest, FadesStepImagesTextAndTheFadeList)
{
    Sprite* image = sprite("red", 0, 0, 1);
    TextSprite* label = text("fade", 0, 0, 1, 0xFF000000);
    DrawablePoint extra;
    engine().addFadeable(&extra);
    std::vector<std::string> completed;
    image->fade(0x00FFFFFF, 255, [&] { completed.push_back("image"); });
    label->fade(0x00000000, 255, [&] { completed.push_back("text"); });
    extra.fade(0x00FFFFFF, 255, [&] { completed.push_back("extra"); });
    engine().stepFades();
    // A step of 255 finishes each fade in one pass; callbacks run for images, then text, then the
    // fade list.
    EXPECT_EQ(completed, (std::vector<std::string>{"image", "text", "extra"}));
    EXPECT_EQ(label->getColour(), 0x00000000u);
    engine().removeFadeable(&extra);
}

TEST_F(EnginePassesTest, AnimationTicksVisibleImagesOnly)
{
    harness.workspace().writeFile("data/sprites/three.xml", spriteFile({3}));
    Sprite* shown = sprite("wide", 0, 0, 1);
    Sprite* hidden = sprite("wide", 0, 0, 1);
    shown->loadSpriteFile("data/sprites/three.xml");
    hidden->loadSpriteFile("data/sprites/three.xml");
    hidden->hide();
    text("no frames", 0, 0, 1);
    engine().animateSprites();
    // Only the visible image advances a frame; hidden images and text are skipped.
    EXPECT_EQ(shown->getFrame(), 1);
    EXPECT_EQ(hidden->getFrame(), 0);
}

TEST_F(EnginePassesTest, EffectTimersDriveSlidesAndAnimation)
{
    harness.workspace().writeFile("data/sprites/three.xml", spriteFile({3}));
    Sprite* spinner = sprite("wide", 0, 0, 1);
    spinner->loadSpriteFile("data/sprites/three.xml");
    spinner->slideTo(30, 0, 1);
    harness.runEffectTimers(10, 100);
    harness.advance(100);
    // After 100 ticks the effect timers have stepped the slide to x 10 and the animation to frame
    // 1.
    EXPECT_FLOAT_EQ(harness.scene().find("wide")->x, 10);
    EXPECT_EQ(harness.scene().find("wide")->frame, 1);
}

}
