/*
 * Tests CalloutBubble on an engine harness with a 640 by 480 screen and a z_callout property.
 * SetUp writes the pictures a bubble loads and a test font. make builds a bubble that is either
 * one picture (simple) or a top, a stretched middle and a bottom piece. A bubble can also type its
 * text out over marquee ticks, reporting through a callback, counted in reports, when a text is
 * fully typed. The tests find pieces in the scene by the file name each was made with, and reach
 * the sprites through the engine to read the vertical scale. They cover stretching, the tail side,
 * mirroring, line fitting, layering and the typing reports.
 */
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/ui/CalloutBubble.h"
#include "support/CaseName.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Backslash paths as the bubble names its pieces; the scene is searched by these names.
constexpr const char* topLeft = "data\\images\\callout\\callout_top_left.png";
constexpr const char* topNone = "data\\images\\callout\\callout_top_none.png";
constexpr const char* topRight = "data\\images\\callout\\callout_top_right.png";
constexpr const char* middleLeft = "data\\images\\callout\\callout_middle_left.png";
constexpr const char* middleRight = "data\\images\\callout\\callout_middle_right.png";
constexpr const char* bottomRight = "data\\images\\callout\\callout_bottom_right.png";
constexpr const char* bubbleFile = "data\\images\\bubble.png";
// Written as z_callout in options; the text must appear one layer above this value.
constexpr int calloutZ = 700;

// Bubbles on a real engine. The ends of the pieces are 30 pixels high, the
// middles one pixel; the tails' pictures differ in colour, so the scene
// tells which one a piece shows.
class CalloutBubbleTest : public ::testing::Test {
protected:
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        options.width = 640;
        options.height = 480;
        options.properties = {{"z_callout", std::to_string(calloutZ)}};
        return options;
    }

    void SetUp() override
    {
        const TempWorkspace& files = harness.workspace();
        // The tail variants are 405 wide and the plain ones 350, in different colours so the scene
        // can tell them apart. The simple bubble's picture is 360 by 148.
        files.writeFile("data/images/callout/callout_top_left.png", pngImage(405, 30, 0xFFFF0000));
        files.writeFile("data/images/callout/callout_top_none.png", pngImage(350, 30, 0xFF00FF00));
        files.writeFile("data/images/callout/callout_top_right.png", pngImage(405, 30, 0xFF0000FF));
        files.writeFile("data/images/callout/callout_middle_left.png", pngImage(405, 1, 0xFFFF0000));
        files.writeFile("data/images/callout/callout_middle_right.png", pngImage(350, 1, 0xFF00FF00));
        files.writeFile("data/images/callout/callout_bottom_left.png", pngImage(405, 30, 0xFFFF0000));
        files.writeFile("data/images/callout/callout_bottom_right.png", pngImage(350, 30, 0xFF00FF00));
        files.writeFile("data/images/bubble.png", pngImage(360, 148, 0xFFF0F0E0));
        files.writeFile("data/images/blank.png", pngImage(1, 1, 0x00000000));
        FontFixture(8).write(files, "data/fonts/test.tga", "data/fonts/test.dat");
        // If the font fails to load, the test stops here, since a fatal failure in SetUp skips the
        // test body.
        font = engine.addFont("data/fonts/test.tga", "data/fonts/test.dat");
        ASSERT_NE(font, nullptr) << engine.getErrorText();
    }

    std::unique_ptr<CalloutBubble> make(bool simple, bool typing, const std::string& text = "HELLO")
    {
        // simple picks the one-picture bubble, and typing reveals the text one character per
        // marquee tick; the callback counts reports.
        return std::make_unique<CalloutBubble>(&engine, font, text, simple, typing, [this] { ++reports; });
    }

    // The piece made with that file, as the scene shows it now.
    SceneEntry piece(const std::string& name)
    {
        // Takes a fresh scene on each call. A missing name gives a default entry, so the checks
        // fail on their values.
        const Scene scene = harness.scene();
        const SceneEntry* entry = scene.find(name);
        return entry ? *entry : SceneEntry{};
    }

    SceneEntry text(const std::string& shown)
    {
        const Scene scene = harness.scene();
        const SceneEntry* entry = scene.find(shown);
        return entry ? *entry : SceneEntry{};
    }

    const Sprite* sprite(const std::string& name)
    {
        // Searches the engine's drawables for a Sprite with that name, and returns null when none
        // matches.
        for (const auto& drawable : engine.getSprites()) {
            const auto* found = dynamic_cast<const Sprite*>(drawable.get());
            if (found && found->getName() == name)
                return found;
        }
        return nullptr;
    }

    void ticks(int count)
    {
        // Marquee ticks drive the typing.
        for (int tick = 0; tick < count; ++tick)
            engine.tickMarquees();
    }

    // Must be declared before engine, which binds to the harness's engine during construction.
    EngineHarness harness{options()};
    Engine& engine = harness.engine();
    BitmapFont* font = nullptr;
    int reports = 0;
};

TEST_F(CalloutBubbleTest, StretchesTheMiddleToTheHeightBetweenTheEnds)
{
    auto bubble = make(false, false);
    // At the default height of 100 and y 40, the top sits at 40 and the middle at 40 + 30 = 70.
    // The middle is scaled to 100 - 60 = 40, so the bottom lands at 70 + 40 = 110. At height 150
    // the middle scales to 90 and the bottom moves to 160.
    bubble->setPosition(20, 40);
    EXPECT_EQ(bubble->getHeight(), 100);
    EXPECT_EQ(piece(topNone).y, 40);
    EXPECT_EQ(piece(middleRight).y, 70);
    EXPECT_EQ(sprite(middleRight)->getScaleY(), 40) << "100 less the two ends of 30";
    EXPECT_EQ(piece(bottomRight).y, 110);

    bubble->setHeight(150);
    EXPECT_EQ(sprite(middleRight)->getScaleY(), 90);
    EXPECT_EQ(piece(bottomRight).y, 160);
    for (const char* name : {topNone, middleRight, bottomRight})
        EXPECT_EQ(piece(name).x, 20) << name;
}

TEST_F(CalloutBubbleTest, AHeightBelowItsEndsLeavesNoMiddle)
{
    auto bubble = make(false, false);
    // A height of 40 is below the 60 of the two ends, so the middle scale stops at 0 rather than
    // going to -20.
    bubble->setHeight(40);
    EXPECT_EQ(sprite(middleRight)->getScaleY(), 0);
    EXPECT_EQ(piece(bottomRight).y, 30) << "right under the top";
}

struct SideCase {
    std::string name;
    int side;
    std::string topFile;
    std::string middleFile;
    float textX;
};
void PrintTo(const SideCase& side, std::ostream* out) { *out << side.name; }

class CalloutBubbleSideTest : public CalloutBubbleTest, public ::testing::WithParamInterface<SideCase> {
};

TEST_P(CalloutBubbleSideTest, TheSideChoosesThePicturesAndWhereTheTextStands)
{
    auto bubble = make(false, false);
    bubble->setPosition(10, 20);
    // Side 0 shows the left-tail pictures and moves the text 55 pixels right. Sides 1 and 2 keep
    // the text 175 from the left edge, and an unknown side such as 7 changes nothing. The text
    // always stands 86 below the top.
    bubble->setSide(GetParam().side);
    // The pieces keep the names they were made with.
    EXPECT_EQ(piece(topNone).file, GetParam().topFile);
    EXPECT_EQ(piece(middleRight).file, GetParam().middleFile);
    EXPECT_EQ(text("HELLO").x, GetParam().textX);
    EXPECT_EQ(text("HELLO").y, 20 + 86);
}

INSTANTIATE_TEST_SUITE_P(Sides, CalloutBubbleSideTest,
    ::testing::Values(SideCase{"TailLeft", 0, topLeft, middleLeft, 10 + 175 + 55},
        SideCase{"NoTail", 1, topNone, middleRight, 10 + 175},
        SideCase{"TailRight", 2, topRight, middleRight, 10 + 175},
        SideCase{"AnUnknownSideKeepsThePictures", 7, topNone, middleRight, 10 + 175}),
    CaseName());

TEST_F(CalloutBubbleTest, TheSimpleBubbleIsOnePictureThatNoSideChanges)
{
    // The simple bubble keeps its one picture, with its text 175 right and 18 down, whatever side
    // is set.
    auto bubble = make(true, false);
    bubble->setPosition(10, 20);
    bubble->setSide(0);
    EXPECT_EQ(piece(bubbleFile).file, bubbleFile);
    EXPECT_EQ(piece(bubbleFile).x, 10);
    EXPECT_EQ(text("HELLO").x, 10 + 175) << "no tail moves its text";
    EXPECT_EQ(text("HELLO").y, 20 + 18);
}

// Turned over, the picture is drawn leftwards from its right edge, so the
// tail points the other way; the text stays over the picture's middle.
TEST_F(CalloutBubbleTest, TurnedOverTheTailPointsTheOtherWay)
{
    auto bubble = make(true, false);
    bubble->setPosition(10, 20);
    bubble->setMirrored(true);
    const SceneEntry picture = piece(bubbleFile);
    EXPECT_EQ(picture.left, 10);
    EXPECT_GT(picture.right, picture.left);
    EXPECT_EQ(picture.x, picture.right) << "drawn leftwards from there";
    EXPECT_EQ(text("HELLO").x, picture.right - 175);
    // Turning the mirroring off puts the picture back at x 10 and the text at 10 + 175.
    bubble->setMirrored(false);
    EXPECT_EQ(piece(bubbleFile).x, 10);
    EXPECT_EQ(text("HELLO").x, 10 + 175);
}

TEST_F(CalloutBubbleTest, ALineTooLongIsCut)
{
    auto bubble = make(true, false);
    EXPECT_EQ(bubble->fitLine("Ann"), "Ann");
    // A 200-character line is cut shorter and ends in "..."; a short name comes back unchanged.
    const std::string cut = bubble->fitLine(std::string(200, 'W'));
    EXPECT_LT(cut.size(), 200u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
}

TEST_F(CalloutBubbleTest, ShowsBlackCentredTextAboveItsPieces)
{
    auto bubble = make(false, false);
    // The text sits one layer above the pieces: calloutZ + 1 at first, and 43 after setZ(42).
    EXPECT_EQ(text("HELLO").z, calloutZ + 1);
    EXPECT_EQ(text("HELLO").colour, 0xFF000000u);
    EXPECT_TRUE(text("HELLO").visible);
    bubble->setZ(42);
    for (const char* name : {topNone, middleRight, bottomRight})
        EXPECT_EQ(piece(name).z, 42) << name;
    EXPECT_EQ(text("HELLO").z, 43);

    // Hiding removes the text lines from the scene, and showing brings back all four.
    bubble->hide();
    EXPECT_TRUE(harness.scene().lines().empty());
    bubble->show();
    EXPECT_EQ(harness.scene().lines().size(), 4u);
}

TEST_F(CalloutBubbleTest, GivesEverythingBackWhenDeleted)
{
    auto bubble = make(false, true);
    // lines(true) must find nothing after deletion, and the ticks that follow run the marquee pass
    // with the typing bubble gone.
    bubble.reset();
    EXPECT_TRUE(harness.scene().lines(true).empty());
    ticks(3);
}

TEST_F(CalloutBubbleTest, TypesItsFirstTextWithoutAReport)
{
    auto bubble = make(false, true, "HI");
    // The text given to the constructor is typed but never reported, even after 5 ticks for 2
    // characters.
    ticks(5);
    EXPECT_EQ(reports, 0);
}

TEST_F(CalloutBubbleTest, ReportsOnceEachNewTextIsTypedOut)
{
    auto bubble = make(false, true, "");
    // Typing goes one character per tick. After two ticks "ABC" is not done, the third tick
    // reports once, and extra ticks add nothing. restartReveal types the text again and reports
    // after three more ticks.
    bubble->setText("ABC");
    ticks(2);
    EXPECT_EQ(reports, 0) << "the third character has only just come";
    ticks(1);
    EXPECT_EQ(reports, 1);
    ticks(5);
    EXPECT_EQ(reports, 1);
    bubble->restartReveal();
    ticks(3);
    EXPECT_EQ(reports, 2) << "typed again from the first character";
}

TEST_F(CalloutBubbleTest, RevealingAllReportsOnTheNextTick)
{
    auto bubble = make(false, true, "");
    bubble->setText("A LONG PAGE");
    // revealAll shows the whole text at once, but the report still waits for the next tick.
    bubble->revealAll();
    ticks(1);
    EXPECT_EQ(reports, 1);
}

TEST_F(CalloutBubbleTest, AStoppedRevealReportsNothing)
{
    auto bubble = make(false, true, "");
    bubble->setText("ABC");
    // stopReveal ends the typing without a report.
    bubble->stopReveal();
    ticks(6);
    EXPECT_EQ(reports, 0);
}

TEST_F(CalloutBubbleTest, PlainTextHasNothingToReveal)
{
    auto bubble = make(false, false, "");
    // With typing off, revealAll and restartReveal give nothing to report, and the bubble is not
    // typing.
    bubble->setText("ABC");
    bubble->revealAll();
    bubble->restartReveal();
    ticks(6);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(bubble->isTyping());
}

}
