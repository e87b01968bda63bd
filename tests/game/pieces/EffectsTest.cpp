/*
 * Checks timed screen effects: light bars, a twinkling star, star bursts and a speaker's layer.
 * Light-bar tests step time in 10 ms ticks and record each new lit pattern. This shows the idle
 * ramp, the flashing of setAll and the four patterns of an active set. Star-burst tests run the
 * shelf's effect timers and count the star sprites left. One test drives the bursts through a
 * PendingTimers that can be held and resumed, then checks that clearing them removes every star.
 */
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "game/GameTesting.h"
#include "engine/ui/LightBars.h"
#include "game/pieces/Speaker.h"
#include "engine/ui/Star.h"
#include "engine/ui/StarBursts.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts the burst star sprites of all six looks, large and small.
std::size_t burstStars(Engine& engine)
{
    std::size_t stars = 0;
    for (int look = 1; look <= 6; ++look) {
        stars += spritesNamed(engine, "star" + std::to_string(look)).size();
        stars += spritesNamed(engine, "smallStar" + std::to_string(look)).size();
    }
    return stars;
}

class LightBarsTest : public ::testing::Test {
protected:
    // "X" for a lit bar, "." for a dark one, left to right.
    std::string lit() const
    {
        std::string pattern;
        for (int i = 0; i < LightBars::barCount; ++i)
            pattern += bars.bar(i)->isVisible() ? 'X' : '.';
        return pattern;
    }

    // The patterns seen, each once, while time passes in 10 ms steps.
    std::vector<std::string> run(int milliseconds)
    {
        std::vector<std::string> seen;
        for (int t = 0; t < milliseconds; t += 10) {
            bars.update(10);
            // Only changes are kept, so a pattern that lasts several ticks appears once.
            if (seen.empty() || seen.back() != lit())
                seen.push_back(lit());
        }
        return seen;
    }

    Shelf shelf{{{"lightBarSpacing_x", "21"}}};
    LightBars bars{&shelf.engine()};
};

TEST_F(LightBarsTest, StandInARowAtTheirSpacing)
{
    bars.setPosition(462, 20);
    bars.setZ(1);
    for (int i = 0; i < LightBars::barCount; ++i) {
        // Bar i stands 21 × i right of the set's position, at its layer.
        EXPECT_EQ(bars.bar(i)->getX(), 462 + 21 * i);
        EXPECT_EQ(bars.bar(i)->getZ(), 1);
    }
    EXPECT_EQ(bars.bar(0)->getName(), "lightBar_yellow");
    EXPECT_EQ(bars.bar(2)->getName(), "lightBar_pink");
    EXPECT_EQ(bars.bar(3)->getName(), "lightBar_blue");
}

TEST_F(LightBarsTest, AnIdleSetRunsOneRampAndStaysDark)
{
    EXPECT_EQ(lit(), ".....");
    // The ramp lights bars left to right, then darkens them from the left, ending all dark.
    EXPECT_EQ(run(3000), (std::vector<std::string>{"X....", "XX...", "XXX..", "XXXX.", ".XXX.", ".XXXX", "..XXX",
        "...XX", "....X", "....."}));
}

TEST_F(LightBarsTest, SetAllFlashesEveryBarTogetherThatManyTimes)
{
    run(3000);
    // The idle ramp is run out first so the flashes start from a dark set.
    bars.setAll(3);
    bars.rampDown();
    EXPECT_EQ(run(3000), (std::vector<std::string>{"XXXXX", ".....", "XXXXX", ".....", "XXXXX", "....."}))
        << "the ramp asked for during the flashes is ignored";
}

TEST_F(LightBarsTest, AnActiveSetRunsItsFourPatternsEveryFiveSeconds)
{
    bars.activate();
    std::vector<std::string> openings;
    // Each phase lasts 1250 ms, so four phases take five seconds and the fifth repeats the first.
    for (int phase = 0; phase < 5; ++phase) {
        bars.update(10);
        openings.push_back(lit());
        for (int t = 10; t < 1250; t += 10)
            bars.update(10);
    }
    EXPECT_EQ(openings, (std::vector<std::string>{"..X..", "....X", "X...X", "X....", "..X.."}))
        << "middle out, right to left, outside in, left to right, again";
}

TEST(StarTest, DimsOverHalfAPeriodStaysDarkThenLightsAfterAPause)
{
    Shelf shelf;
    // Two arguments of 0 and one of 2500 set up the random draws the star makes next.
    seedSoNextDrawIs(0, 0, 2500);
    Star star(&shelf.engine(), "star1", 1000);
    std::vector<unsigned> alphas;
    for (float elapsed : {1.0f, 3.0f, 2.0f, 3.0f, 1.5f, 1.0f}) {
        // Each unit of elapsed time advances the phase by 100 in a period of 1000.
        star.update(elapsed);
        alphas.push_back(star.getColour() >> 24);
    }
    // Phases 100, 400, 600, 900, 1050 (wraps to 50, a new pause starts),
    // then the pause holds the last brightness.
    EXPECT_EQ(alphas, (std::vector<unsigned>{204, 50, 0, 0, 229, 229}));
}

TEST(StarBurstTest, NoStarsForACountBelowOne)
{
    Shelf shelf;
    StarBursts bursts(shelf.engine());
    // A count of zero or below adds no stars.
    bursts.burst(100, 100, 50, 50, 0);
    bursts.burst(100, 100, 50, 50, -3);
    EXPECT_EQ(burstStars(shelf.engine()), 0u);
}

TEST(StarBurstTest, EachStarWaitsFadesInAndOutAndGoes)
{
    Shelf shelf;
    shelf.pieces().runEffects();
    StarBursts bursts(shelf.engine());
    // Burst of 17 stars over a 120 by 60 area centred on 300, 200.
    bursts.burst(300, 200, 120, 60, 17);
    ASSERT_EQ(burstStars(shelf.engine()), 17u);
    for (const Renderable* drawable : shelf.engine().drawOrder()) {
        const auto& star = dynamic_cast<const Sprite&>(*drawable);
        EXPECT_EQ(star.getColour(), 0x00FFFFFFu) << "invisible until its moment";
        EXPECT_EQ(star.getZ(), 99999);
        const float centreX = star.getX() + star.getWidth() / 2;
        // Each star's centre lies within half the width and half the height of the burst centre.
        const float centreY = star.getY() + static_cast<float>(star.getHeight()) / 2;
        EXPECT_GE(centreX, 300 - 60);
        EXPECT_LE(centreX, 300 + 60);
        EXPECT_GE(centreY, 200 - 30);
        EXPECT_LE(centreY, 200 + 30);
    }
    bool someLit = false;
    // Stops at the first tick where any star has reached full alpha.
    for (int t = 0; t < 1600 && !someLit; t += 10) {
        shelf.pieces().run(10);
        for (const Renderable* star : shelf.engine().drawOrder())
            someLit = someLit || (star->getColour() >> 24) == 0xFF;
    }
    EXPECT_TRUE(someLit) << "stars light up fully";
    shelf.pieces().run(2000);
    // 2000 ms more is enough for every star to fade in, fade out and be removed.
    EXPECT_EQ(burstStars(shelf.engine()), 0u) << "no star outlives its two fades";
    EXPECT_EQ(bursts.starCount(), 0u);
}

// The screen that started them hides or goes: no star of its stays, and
// none waiting lights up later.
TEST(StarBurstTest, StarsWaitWithTheirOwnersTimersAndGoWhenCleared)
{
    Shelf shelf;
    shelf.pieces().runEffects();
    PendingTimers screen(shelf.engine());
    // The bursts run on the screen's timers, so holding the screen holds the stars.
    StarBursts bursts(screen);
    bursts.burst(300, 200, 120, 60, 17);
    screen.hold();
    shelf.pieces().run(2000);
    for (const Renderable* star : shelf.engine().drawOrder())
        EXPECT_EQ(star->getColour() >> 24, 0u) << "none has started while the screen is held";
    screen.resume();
    shelf.pieces().run(300);
    // After the resume, all 17 stars exist again with their waits restarted.
    ASSERT_EQ(burstStars(shelf.engine()), 17u);
    bursts.clear();
    // Clearing removes every star at once, waiting or lit.
    EXPECT_EQ(burstStars(shelf.engine()), 0u);
    shelf.pieces().run(2000);
    // No star lights up later from a wait started before the clear.
    EXPECT_TRUE(shelf.engine().drawOrder().empty());
}

TEST(SpeakerTest, StandsAtItsLayer)
{
    Shelf shelf;
    const Speaker speaker(&shelf.engine());
    EXPECT_EQ(speaker.getSprite()->getName(), "speaker");
    // The speaker is drawn at z_speaker from the resources.
    EXPECT_EQ(speaker.getZ(), ResourceManager::instance().getPropertyInt("z_speaker"));
}

}
