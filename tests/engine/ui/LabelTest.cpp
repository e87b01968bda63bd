/*
 * Tests Label in two ways. LabelTest builds a label in an 8 by 8 fixture font and checks what the
 * scene records for its text sprite: text, colour, position, z, visibility, width under scale,
 * alignment and wrapping, fades, slides and point hits. LabelInTheGameFontTest loads the default
 * font named in the game's asset list and copies its files into the workspace. It renders a label
 * over a backdrop and inspects the frame's pixels for the ink bounds, one column run per glyph,
 * wider gaps between words, a hollow O and a drop shadow.
 */
#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/ui/Label.h"
#include "platform/Paths.h"
#include "support/CaseName.h"
#include "support/EngineHarness.h"
#include "support/PixelBox.h"
#include "support/Screenshot.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t red = 0xFFFF0000;

// A label in a font whose glyphs are 8 by 8 pixels and advance 8, at
// (100, 20).
class LabelTest : public ::testing::Test {
protected:
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        options.width = 320;
        options.height = 120;
        return options;
    }

    void SetUp() override
    {
        FontFixture(8).write(harness.workspace(), "data/fonts/test.png", "data/fonts/test.dat");
        // The fixture's two files are written first so that addFont finds them; a null font stops
        // the test before any label is built.
        font = engine.addFont("data/fonts/test.png", "data/fonts/test.dat");
        ASSERT_NE(font, nullptr);
        label = std::make_unique<Label>(&engine, font, red);
        label->setPosition(100, 20);
    }

    EngineHarness harness{options()};
    Engine& engine = harness.engine();
    BitmapFont* font = nullptr;
    std::unique_ptr<Label> label;
};

TEST_F(LabelTest, StartsEmptyUnwrappedInItsColour)
{
    const Scene scene = harness.scene();
    // An empty label still owns a text sprite, listed under the empty text; its wrap width
    // defaults to 5000.
    const SceneEntry* text = scene.find("");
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
    // One line holds the text, position, z and colour, so all four setters reach the sprite.
    EXPECT_EQ(harness.scene().lines(), std::vector<std::string>{"text \"Score\" 30,40 z4 FF00FF00"});
    label->hide();
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(harness.scene().texts().empty());
    label->show();
    EXPECT_EQ(harness.scene().texts(), std::vector<std::string>{"Score"});
}

TEST_F(LabelTest, ANullTextIsEmpty)
{
    label->setText("old");
    // A null pointer leaves the text empty, replacing the earlier "old".
    label->setTextChars(nullptr);
    EXPECT_EQ(label->getText(), "");
}

struct LayoutCase {
    const char* name;
    const char* text;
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
    // The text is set first and the case arranges the label afterwards, so the width is read after
    // any scale, alignment or wrap width change.
    c.arrange(*label);
    EXPECT_EQ(label->getWidth(), c.width);
}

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
    label->fadeIn();
    // Alpha starts at zero and the colour turns white, replacing the label's red.
    EXPECT_EQ(label->getTextSprite()->getColour(), 0x00FFFFFFu);
    for (int step = 0; step < 127; ++step)
        engine.stepFades();
    // After 127 steps the alpha is 0xFE; the 128th step reaches 0xFF, fully opaque.
    EXPECT_EQ(label->getTextSprite()->getColour(), 0xFEFFFFFFu);
    engine.stepFades();
    EXPECT_EQ(label->getTextSprite()->getColour(), 0xFFFFFFFFu);
}

TEST_F(LabelTest, SlidesOverATime)
{
    // From (100, 20) to (200, 60) over a time of 100 on the harness clock.
    label->slideOver(200, 60, 100);
    harness.advance(50);
    const float halfway = label->getTextSprite()->getX();
    // At 50 of 100 the x lies strictly between the start and the end; at 110, past the time, the
    // sprite rests exactly on the target.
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
    // The box then spans x 100..150 and y 20 to 20 plus the box height, edges included.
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
    // Destroying the label removes its text sprite and leaves the scene empty.
    label.reset();
    EXPECT_TRUE(harness.scene().entries().empty());
}

}

namespace {

constexpr std::uint32_t backdropColour = 0xFF406080;

bool isInk(std::uint32_t argb)
{
    // Ink has red, green and blue all at least 200; the alpha byte is ignored.
    return ((argb >> 16) & 0xFF) >= 200 && ((argb >> 8) & 0xFF) >= 200 && (argb & 0xFF) >= 200;
}

bool isShadow(std::uint32_t argb)
{
    // Shadow has all three colour channels at most 40, with alpha ignored.
    return ((argb >> 16) & 0xFF) <= 40 && ((argb >> 8) & 0xFF) <= 40 && (argb & 0xFF) <= 40;
}

// The box around the pixels of that kind.
PixelBox boxOf(const platform::Image& image, bool (*wanted)(std::uint32_t))
{
    // PixelBox::around gives the bounds of every pixel that passes the test; callers check empty()
    // before using them.
    return PixelBox::around(image, [&](int x, int y) { return wanted(image.pixel(x, y)); });
}

// Runs of columns with ink, separated by columns without: [first, last].
std::vector<std::pair<int, int>> inkColumns(const platform::Image& image)
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    // A column counts as ink if any of its pixels does. Ink after a blank column opens a new run,
    // and each further ink column extends it: ink in columns 3, 4, 5 and 8 gives [3, 5] and [8,
    // 8].
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = isInk(image.pixel(x, y));
        if (ink && !inRun)
            runs.emplace_back(x, x);
        // runs.back() exists here, because a run was opened on this column or on an earlier ink
        // column of the same run.
        if (ink)
            runs.back().second = x;
        inRun = ink;
    }
    return runs;
}

// The game's own default font, named by the game's asset list, over a
// plain backdrop.
class LabelInTheGameFontTest : public ::testing::Test {
protected:
    static ResourceManager::Table gameAssets()
    {
        ResourceManager::Table assets;
        // Reads the asset table from the source tree's data directory, so the test uses the game's
        // real font entries.
        ResourceManager::loadXmlTable(std::string(VINTRA_SOURCE_DIR) + "/data/assets.xml", "assets", assets);
        return assets;
    }

    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        options.width = 300;
        options.height = 80;
        options.assets = {{"backdrop", "data/images/backdrop.png"}};
        // Only the two font keys come from the game's table, beside the test's own backdrop.
        for (const char* key : {"font_default_bitmap", "font_default_metrics"})
            options.assets[key] = gameAssets().at(key);
        return options;
    }

    void SetUp() override
    {
        writeImage(harness.workspace(), "data/images/backdrop.png", 300, 80, backdropColour);
        for (const char* key : {"font_default_bitmap", "font_default_metrics"}) {
            // Each font file is copied from the source tree to the same normalised relative path
            // in the workspace, with its folders created, so the engine loads it as it would the
            // game's.
            const std::string file = platform::normalisePath(ResourceManager::instance().getAsset(key));
            std::filesystem::create_directories((harness.workspace().root() / file).parent_path());
            std::filesystem::copy_file(std::filesystem::path(VINTRA_SOURCE_DIR) / file,
                harness.workspace().root() / file);
        }
        const ResourceManager& resources = ResourceManager::instance();
        font = engine.addFont(resources.getAsset("font_default_bitmap"), resources.getAsset("font_default_metrics"));
        // getErrorText explains a failed load in the assertion message.
        ASSERT_NE(font, nullptr) << engine.getErrorText();
        // The backdrop at z 0 fills the frame behind the label at z 1.
        engine.addSpriteByKey("backdrop")->setZ(0);
    }

    EngineHarness harness{options()};
    Engine& engine = harness.engine();
    BitmapFont* font = nullptr;
};

TEST_F(LabelInTheGameFontTest, DrawsLegibleTextWithItsShadow)
{
    Label label(&engine, font, 0xFFFFFFFF);
    label.setText("HOLD ON 1979");
    label.setPosition(12, 24);
    label.setZ(1);
    // One pass renders the label before the frame is captured.
    harness.pass();
    const platform::Image shown = harness.frame();
    const std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    // The saved picture is only for inspection; the checks below read the captured frame.
    EXPECT_TRUE(savePng(folder / "label_default_font.png", shown)) << "for a person to look at";

    const PixelBox ink = boxOf(shown, isInk);
    ASSERT_FALSE(ink.empty()) << "no glyph drawn";
    EXPECT_GE(ink.left, 12);
    // Ink ends no further right than one past the pen position that getWidth returns.
    EXPECT_LE(ink.right, label.getWidth() + 1) << "the pen stands after the text";
    EXPECT_GE(ink.top, 24);
    // All ink lies in the one text row starting at y 24, within a cell height of it, and is at
    // least 8 pixels tall.
    EXPECT_LT(ink.bottom, 24 + font->getCellHeight());
    EXPECT_GE(ink.bottom - ink.top, 8) << "big enough to read";

    // Ten glyphs, each its own run of columns, the words set apart.
    const std::vector<std::pair<int, int>> runs = inkColumns(shown);
    // HOLD ON 1979 has ten non-space glyphs. gaps[i] lies between run i and run i + 1, so gaps[3]
    // falls between D and O and gaps[5] between N and 1; the others are gaps inside words.
    ASSERT_EQ(runs.size(), 10u);
    std::vector<int> gaps;
    for (std::size_t run = 1; run < runs.size(); ++run)
        gaps.push_back(runs[run].first - runs[run - 1].second);
    const int widestLetterGap = std::max({gaps[0], gaps[1], gaps[2], gaps[4], gaps[6], gaps[7], gaps[8]});
    EXPECT_GT(gaps[3], widestLetterGap) << "HOLD | ON";
    EXPECT_GT(gaps[5], widestLetterGap) << "ON | 1979";

    // The O is a ring: ink on both sides of its middle row, none inside.
    const auto [oLeft, oRight] = runs[1];
    const int middleRow = (ink.top + ink.bottom) / 2;
    const auto inkBetween = [&](int from, int to) {
        for (int x = from; x <= to; ++x) {
            if (isInk(shown.pixel(x, middleRow)))
                return true;
        }
        return false;
    };
    // The thirds next to each edge must hold ink on the middle row, and the centre column must
    // not.
    const int third = (oRight - oLeft) / 3;
    EXPECT_TRUE(inkBetween(oLeft, oLeft + third - 1));
    EXPECT_TRUE(inkBetween(oRight - third + 1, oRight));
    EXPECT_FALSE(isInk(shown.pixel((oLeft + oRight) / 2, middleRow)));

    // The drop shadow: the same glyphs in black, one pixel left and down.
    const PixelBox shadow = boxOf(shown, isShadow);
    ASSERT_FALSE(shadow.empty()) << "no shadow drawn";
    // The shadow box starts one column left of the ink and sits one row lower at top and bottom;
    // its right edge is not checked.
    EXPECT_EQ(shadow.left, ink.left - 1);
    EXPECT_EQ(shadow.top, ink.top + 1);
    EXPECT_EQ(shadow.bottom, ink.bottom + 1);
}

}
