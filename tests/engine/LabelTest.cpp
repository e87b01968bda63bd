/*
 * Checks Label through an EngineHarness made of a 320 by 120 engine, a test font written into its
 * workspace, and a scene that lists what the engine would draw. Each assertion reads text,
 * position, z and colour from that scene. A Label draws through a TextSprite, and destroying the
 * label leaves nothing in the scene.
 */
#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/TextSprite.h"
#include "support/CaseName.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::uint32_t red = 0xFFFF0000;

// A label in a font whose glyphs are 8 by 8 pixels and advance 8, at
// (100, 20).
class LabelTest : public ::testing::Test {
protected:
    // Static so the harness member can be built from it before the fixture body runs.
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        options.width = 320;
        options.height = 120;
        return options;
    }

    void SetUp() override
    {
        // The font files must exist before addFont reads them.
        FontFixture(8).write(harness.workspace(), "data/fonts/test.tga", "data/fonts/test.dat");
        font = engine.addFont("data/fonts/test.tga", "data/fonts/test.dat");
        ASSERT_NE(font, nullptr);
        label = std::make_unique<Label>(&engine, font, red);
        label->setPosition(100, 20);
    }

    // Declared before engine, which is bound to the harness's engine during construction, so the
    // order of these two members matters.
    EngineHarness harness{options()};
    Engine& engine = harness.engine();
    BitmapFont* font = nullptr;
    std::unique_ptr<Label> label;
};

TEST_F(LabelTest, StartsEmptyUnwrappedInItsColour)
{
    // A new label puts one entry in the scene with empty text, in its colour, with wrap width
    // 5000.
    const SceneEntry* text = harness.scene().find("");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->colour, red);
    EXPECT_EQ(label->getTextSprite()->getWrapWidth(), 5000);
}

TEST_F(LabelTest, ShowsNumbersInDecimal)
{
    label->setNumber(-42);
    EXPECT_EQ(label->getText(), "-42");
    EXPECT_EQ(harness.scene().texts(), std::vector<std::string>{"-42"});
}

TEST_F(LabelTest, TheSceneShowsWhatTheLabelWasTold)
{
    label->setTextChars("Score");
    label->setPosition(30, 40);
    label->setZ(4);
    label->setColour(0xFF00FF00);
    // One scene line per text: quoted text, x,y, z and colour in hex.
    EXPECT_EQ(harness.scene().lines(), std::vector<std::string>{"text \"Score\" 30,40 z4 FF00FF00"});
    // hide takes the text out of the scene and show puts it back.
    label->hide();
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(harness.scene().texts().empty());
    label->show();
    EXPECT_EQ(harness.scene().texts(), std::vector<std::string>{"Score"});
}

TEST_F(LabelTest, ANullTextIsEmpty)
{
    label->setText("old");
    // A null text replaces the old one with the empty string.
    label->setTextChars(nullptr);
    EXPECT_EQ(label->getText(), "");
}

struct LayoutCase {
    const char* name;
    const char* text;
    // Applied after setText and before the width is read.
    void (*arrange)(Label&);
    int width;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class LabelLayoutTest : public LabelTest, public ::testing::WithParamInterface<LayoutCase> {};

// The width is the pen position after the text laid out from x - 1.
TEST_P(LabelLayoutTest, TheWidthFollowsScaleAlignmentAndWrapping)
{
    const LayoutCase& c = GetParam();
    label->setText(c.text);
    c.arrange(*label);
    EXPECT_EQ(label->getWidth(), c.width);
}

// With 8-pixel glyphs from x = 99, "abc" is 24 wide and scale 2 doubles it. Right alignment fills
// the wrap width of 100, and centring halves the width to 12. Wrap width 10 breaks "abc d" at the
// space, leaving the width of "d" alone. Unwrapped, the space advances 8 like a glyph, for 40.
// Empty text gives 0, not 99.
INSTANTIATE_TEST_SUITE_P(Cases, LabelLayoutTest,
    ::testing::Values(LayoutCase{"LeftAligned", "abc", [](Label&) {}, 99 + 24},
        LayoutCase{"Scaled", "abc", [](Label& l) { l.setScale(2); }, 99 + 48},
        LayoutCase{"RightAlignedInTheWrapWidth", "abc",
            [](Label& l) {
                l.setRightAligned();
                l.setWrapWidth(100);
            },
            99 + 100},
        LayoutCase{"CentredOnX", "abc", [](Label& l) { l.setCentred(); }, 99 + 12},
        LayoutCase{"WrappedAtTheSpace", "abc d", [](Label& l) { l.setWrapWidth(10); }, 99 + 8},
        LayoutCase{"UnwrappedByDefault", "abc d", [](Label&) {}, 99 + 40},
        LayoutCase{"Empty", "", [](Label&) {}, 0}),
    CaseName());

TEST_F(LabelTest, FadesInToOpaqueWhiteOver128Steps)
{
    // fadeIn starts from transparent white, and each engine stepFades adds 2 to alpha, so 127
    // steps give FE and the 128th reaches FF.
    label->fadeIn();
    EXPECT_EQ(label->getTextSprite()->getColour(), 0x00FFFFFFu);
    for (int step = 0; step < 127; ++step)
        engine.stepFades();
    EXPECT_EQ(label->getTextSprite()->getColour(), 0xFEFFFFFFu);
    engine.stepFades();
    EXPECT_EQ(label->getTextSprite()->getColour(), 0xFFFFFFFFu);
}

TEST_F(LabelTest, SlidesOverATime)
{
    // Halfway through the 100 of time the sprite lies strictly between 100 and 200; after 110 it
    // sits at (200, 60).
    label->slideOver(200, 60, 100);
    harness.advance(50);
    const float halfway = label->getTextSprite()->getX();
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 200);
    harness.advance(60);
    EXPECT_EQ(harness.scene().find("")->x, 200);
    EXPECT_EQ(harness.scene().find("")->y, 60);
}

struct PointCase {
    const char* name;
    float x;
    float y;
    float boxHeight;
    bool inside;
};
void PrintTo(const PointCase& c, std::ostream* out) { *out << c.name; }

class LabelPointTest : public LabelTest, public ::testing::WithParamInterface<PointCase> {};

// The box: from the label's position, the wrap width (50) across and the
// box height down, edges included.
TEST_P(LabelPointTest, ContainsPointsOfItsBox)
{
    const PointCase& c = GetParam();
    // Edges count as inside and half a pixel beyond any edge is outside; with box height 0 only y
    // = 20 is inside.
    label->setWrapWidth(50);
    label->setBoxHeight(c.boxHeight);
    EXPECT_EQ(label->containsPoint(c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelPointTest,
    ::testing::Values(PointCase{"TopLeftCorner", 100, 20, 10, true}, PointCase{"BottomRightCorner", 150, 30, 10, true},
        PointCase{"RightOfTheWrapWidth", 150.5f, 25, 10, false}, PointCase{"BelowTheBox", 120, 30.5f, 10, false},
        PointCase{"LeftOfIt", 99.5f, 25, 10, false}, PointCase{"AboveIt", 120, 19.5f, 10, false},
        PointCase{"NoBoxHeightOnlyTheTopLine", 120, 20, 0, true},
        PointCase{"NoBoxHeightNothingBelow", 120, 21, 0, false}),
    CaseName());

TEST_F(LabelTest, GivesItsTextSpriteBack)
{
    label->setText("gone soon");
    // Destroying the label removes its text entry.
    label.reset();
    EXPECT_TRUE(harness.scene().entries().empty());
}

}
