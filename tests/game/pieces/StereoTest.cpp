/*
 * Tests the stereo piece and the score display against a few layout properties given to the Shelf
 * fixture. The stereo is placed at (400, 8), so each expected position is that origin plus an
 * offset. The right speaker is at 400 + 172, the multiplier label at 400 + 60 and 8 + 84, and a
 * standing turntable at y 8 + 112. The stereo tests cover catching, replacing and losing
 * turntables, the deck's record sprite, and hiding. The score tests cover the counting display,
 * the floor at zero and snapping.
 */
#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "game/GameTesting.h"
#include "game/pieces/Score.h"
#include "game/pieces/Stereo.h"
#include "game/pieces/Turntable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class StereoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelf.pieces().runEffects();
        stereo = std::make_unique<Stereo>(&shelf.engine());
        stereo->setPosition(400, 8);
    }

    std::unique_ptr<Turntable> turntable() { return std::make_unique<Turntable>(&shelf.engine()); }

    // These properties override the layout, so the positions asserted below follow from them.
    Shelf shelf{{{"coverSlideLength", "450"}, {"stereo_turntable_offsetY", "112"}, {"stereo_multiplier_offsetX", "60"},
        {"stereo_multiplier_offsetY", "84"}, {"stereo_rightSpeaker_offsetX", "172"}}};
    std::unique_ptr<Stereo> stereo;
};

TEST_F(StereoTest, StandsWithItsSpeakersAndNoMultiplierShown)
{
    EXPECT_EQ(stereo->getMultiplier(), 1);
    EXPECT_EQ(stereo->getMultiplierLabel().getText(), "");
    std::vector<std::string> speakers;
    for (const Sprite* speaker : spritesNamed(shelf.engine(), "speaker"))
        speakers.push_back(std::to_string(static_cast<int>(speaker->getX())) + "," + std::to_string(
            static_cast<int>(speaker->getY())));
    // Sorting makes the check independent of the order in which the engine lists the speakers.
    std::sort(speakers.begin(), speakers.end());
    EXPECT_EQ(speakers, (std::vector<std::string>{"400,8", "572,8"}));
    EXPECT_EQ(stereo->getMultiplierLabel().getTextSprite()->getX(), 460);
    EXPECT_EQ(stereo->getMultiplierLabel().getTextSprite()->getY(), 92);
    EXPECT_EQ(stereo->getMultiplierLabel().getTextSprite()->getColour(), 0xFFFF0000u);
    // The deck's record shows from the start, even before any turntable is caught.
    EXPECT_TRUE(stereo->getPlayingSprite().isVisible());
}

TEST_F(StereoTest, EachCaughtTurntableRaisesTheMultiplierAndReplacesTheLastOne)
{
    stereo->setTurntable(turntable());
    EXPECT_EQ(stereo->getMultiplierLabel().getText(), "multiplier: 2x");
    stereo->setTurntable(turntable());
    EXPECT_EQ(stereo->getMultiplier(), 3);
    EXPECT_EQ(stereo->getMultiplierLabel().getText(), "multiplier: 3x");
    // Replacing a turntable removes the old one's sprite, so only one stays drawn.
    EXPECT_EQ(spritesNamed(shelf.engine(), "turntable").size(), 1u) << "the first one is gone";
    // After 230 ms the new turntable stands at x 430 and at y 8 + 112 = 120, one z above the
    // stereo.
    shelf.pieces().run(230);
    const RecordHolder& standing = *stereo->getTurntable();
    EXPECT_EQ(standing.getX(), 430);
    EXPECT_EQ(standing.getY(), 120);
    EXPECT_EQ(standing.getZ(), stereo->getZ() + 1);
}

TEST_F(StereoTest, AShatterTakesTheTurntableOffAndTheMultiplierBackToOne)
{
    stereo->setTurntable(turntable());
    stereo->setTurntable(turntable());
    // One removal after two catches drops the multiplier from 3 straight to 1, not by one step.
    stereo->removeTurntable();
    EXPECT_EQ(stereo->getMultiplier(), 1);
    EXPECT_EQ(stereo->getMultiplierLabel().getText(), "");
    EXPECT_EQ(stereo->getTurntable(), nullptr);
    EXPECT_TRUE(spritesNamed(shelf.engine(), "turntable").empty());
    shelf.pieces().run(1000);
    EXPECT_FALSE(stereo->getPlayingSprite().isVisible()) << "the deck's record shrinks away";
    // Removing with no turntable leaves the multiplier at 1.
    stereo->removeTurntable();
    EXPECT_EQ(stereo->getMultiplier(), 1) << "also without a turntable";
}

TEST_F(StereoTest, ALandingTurntableBringsTheDecksRecordBack)
{
    stereo->removeTurntable();
    // The deck's record shrinks away in this second; the new turntable then has two seconds to pop
    // it back up to scale 0.7.
    shelf.pieces().run(1000);
    stereo->setTurntable(turntable());
    shelf.pieces().run(2000);
    const Sprite& playing = stereo->getPlayingSprite();
    EXPECT_TRUE(playing.isVisible());
    EXPECT_FLOAT_EQ(playing.getScaleX(), 0.7f) << "popped up and settled";
    EXPECT_EQ(playing.getX(), ResourceManager::instance().getPropertyInt("turntable_playing_x"));
}

TEST_F(StereoTest, ShowingAgainBringsTheDecksRecordBackToItsPlace)
{
    stereo->removeTurntable();
    // Showing the stereo again restores the deck's record to the turntable_playing position
    // without any turntable.
    stereo->show();
    shelf.pieces().run(2000);
    const Sprite& playing = stereo->getPlayingSprite();
    EXPECT_TRUE(playing.isVisible());
    EXPECT_EQ(playing.getX(), ResourceManager::instance().getPropertyInt("turntable_playing_x"));
    EXPECT_EQ(playing.getY(), ResourceManager::instance().getPropertyInt("turntable_playing_y"));
}

TEST_F(StereoTest, HidingHidesEveryPart)
{
    stereo->setTurntable(turntable());
    stereo->hide();
    // Hidden, the stereo leaves no line in the scene; shown again, its only text is the multiplier
    // for one turntable.
    EXPECT_TRUE(sceneOf(shelf.engine()).lines().empty());
    stereo->show();
    EXPECT_EQ(sceneOf(shelf.engine()).texts(), std::vector<std::string>{"multiplier: 2x"});
}

class ScoreTest : public ::testing::Test {
protected:
    // The shown score moves 7 per tick; no font is given.
    Shelf shelf{{{"score_displayInc", "7"}, {"score_x", "806"}, {"score_y", "662"}, {"score_width", "148"}}};
    Score score{&shelf.engine(), nullptr, 0xFFFFFFFF};
};

TEST_F(ScoreTest, TheShownScoreCountsUpAndStopsAtTheScore)
{
    EXPECT_EQ(score.getText(), "0");
    EXPECT_EQ(score.getTextSprite()->getX(), 806);
    EXPECT_EQ(score.getTextSprite()->getWrapWidth(), 148);
    score.add(20);
    std::vector<std::string> shown;
    // Each tick adds 7 to the shown value until it reaches the score: 7, 14, then 20 capped
    // instead of 21, then still 20.
    for (int tick = 0; tick < 4; ++tick) {
        score.tick();
        shown.push_back(score.getText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "14", "20", "20"}));
}

TEST_F(ScoreTest, APenaltyNeverTakesTheScoreBelowZero)
{
    score.add(15);
    // 15 minus 40 gives 0, not -25; set clamps a negative value the same way.
    score.add(-40);
    EXPECT_EQ(score.get(), 0);
    score.set(-3);
    EXPECT_EQ(score.get(), 0);
}

TEST_F(ScoreTest, ALowerScoreShowsOnlyWhenSnapped)
{
    score.set(50);
    score.snapDisplay();
    score.refreshText();
    // Ticking never brings the shown value down to a lower score; only snapDisplay followed by
    // refreshText does.
    score.set(10);
    score.tick();
    EXPECT_EQ(score.getText(), "50");
    score.snapDisplay();
    score.refreshText();
    EXPECT_EQ(score.getText(), "10");
}

}
