/*
 * Tests a Marquee's typewriter reveal and the callback it runs once the reveal is done. Each test
 * drives the reveal by calling engine.tickMarquees() by hand. The fixture writes an 8-pixel test
 * font into the harness workspace, loads it, and builds one marquee whose callback counts reports.
 * shown reads the TextSprite's maximum character count as the number of characters revealed so
 * far. Later tests delete marquees between ticks and from inside callbacks.
 */
#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/TextSprite.h"
#include "engine/ui/Marquee.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A marquee in a small test font that counts its reports; the engine's
// marquee pass is run by hand, as the marquee timer would run it.
class MarqueeTest : public ::testing::Test {
protected:
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        // A small 64 by 32 harness is enough for these tests, which check counts and not layout.
        options.width = 64;
        options.height = 32;
        return options;
    }

    void SetUp() override
    {
        FontFixture(8).write(harness.workspace(), "data/fonts/test.png", "data/fonts/test.dat");
        font = engine.addFont("data/fonts/test.png", "data/fonts/test.dat");
        ASSERT_NE(font, nullptr);
        marquee = make([this] { ++reports; });
    }

    std::unique_ptr<Marquee> make(std::function<void()> finished)
    {
        // Every marquee here uses the same font and colour, and takes only its own finished
        // callback. An empty callback is passed as {} where the test does not count reports.
        return std::make_unique<Marquee>(&engine, font, 0xFF000000, std::move(finished));
    }

    void ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            engine.tickMarquees();
    }

    static int shown(const Marquee& marquee) { return marquee.getTextSprite()->getMaxChars(); }

    EngineHarness harness{options()};
    Engine& engine = harness.engine();
    BitmapFont* font = nullptr;
    int reports = 0;
    std::unique_ptr<Marquee> marquee;
};

TEST_F(MarqueeTest, TypesOneCharacterPerTickAndReportsOnceOnTheTickAfter)
{
    marquee->setTextChars("HELLO");
    // setTextChars reveals the first character at once, so "HELLO" needs four ticks to show all
    // five characters, and the fifth tick reports.
    EXPECT_EQ(shown(*marquee), 1);
    for (int expected = 2; expected <= 5; ++expected) {
        engine.tickMarquees();
        EXPECT_EQ(shown(*marquee), expected);
    }
    EXPECT_EQ(reports, 0) << "all five shown, not yet reported";
    engine.tickMarquees();
    EXPECT_EQ(reports, 1);
    // After the report, further ticks neither report again nor go past the text's length.
    ticks(5);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(shown(*marquee), 5);
}

TEST_F(MarqueeTest, ShowingAllReportsOnTheNextTick)
{
    marquee->setTextChars("HELLO");
    // showAll reveals the whole text at once, but the report still waits for the next tick.
    marquee->showAll();
    EXPECT_EQ(shown(*marquee), 5);
    engine.tickMarquees();
    EXPECT_EQ(reports, 1);
}

TEST_F(MarqueeTest, AnEmptyTextReportsOnTheFirstTick)
{
    // With nothing to reveal, the first tick is already the one after a complete reveal.
    marquee->setTextChars("");
    engine.tickMarquees();
    EXPECT_EQ(reports, 1);
}

TEST_F(MarqueeTest, ANewMarqueeHasNothingToReport)
{
    ticks(3);
    EXPECT_EQ(reports, 0);
}

TEST_F(MarqueeTest, ANumberRestartsTheRevealButAPlainTextDoesNot)
{
    marquee->setTextChars("HELLO");
    ticks(6);
    ASSERT_EQ(reports, 1);
    // setNumber restarts the reveal at one character, and two ticks bring it to 3. setText keeps
    // that 3, so "WORLD" needs two more ticks (4, 5) and a third to report, which makes reports 2.
    marquee->setNumber(-42);
    EXPECT_EQ(shown(*marquee), 1);
    ticks(2);
    marquee->setText("WORLD");
    EXPECT_EQ(shown(*marquee), 3) << "setText goes on from where the reveal stands";
    ticks(3);
    EXPECT_EQ(reports, 2);
}

TEST_F(MarqueeTest, MarkedFinishedItTypesOutWithoutReporting)
{
    marquee->setTextChars("HI");
    // setFinished(true) before the reveal ends stops the callback, while the characters still come
    // out one per tick.
    marquee->setFinished(true);
    ticks(4);
    EXPECT_EQ(shown(*marquee), 2);
    EXPECT_EQ(reports, 0);
}

TEST_F(MarqueeTest, FinishingWithoutTheCallIsSilent)
{
    marquee->setTextChars("HI");
    // finish(false) ends silently with no later report, and finish(true) runs the callback at
    // once, with no tick.
    marquee->finish(false);
    ticks(4);
    EXPECT_EQ(reports, 0);
    marquee->finish(true);
    EXPECT_EQ(reports, 1);
}

TEST_F(MarqueeTest, ADeletedMarqueeIsNoLongerTicked)
{
    auto other = make({});
    other->setTextChars("ABC");
    // Only "other" remains to be ticked: "ABC" went from 1 to 2 characters.
    marquee.reset();
    engine.tickMarquees();
    EXPECT_EQ(shown(*other), 2) << "the others go on";
}

TEST_F(MarqueeTest, ACallbackMayDeleteAMarqueeStillToBeTicked)
{
    std::unique_ptr<Marquee> later;
    // The empty text makes "marquee" report on the first tick, and its callback deletes "later"
    // during that same pass. The second tick then runs over a set that no longer holds "later".
    marquee = make([&] { later.reset(); });
    later = make({});
    later->setTextChars("ABC");
    marquee->setTextChars("");
    engine.tickMarquees();
    EXPECT_EQ(later, nullptr);
    engine.tickMarquees();
}

TEST_F(MarqueeTest, ACallbackMayDeleteItsOwnMarquee)
{
    marquee = make([&] {
        ++reports;
        // The callback frees the very marquee that is calling it.
        marquee.reset();
    });
    marquee->setTextChars("");
    engine.tickMarquees();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(marquee, nullptr);
}

}
