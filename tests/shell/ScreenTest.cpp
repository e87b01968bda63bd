/*
 * Checks a screen's fades and slides inside a started application, where the running game's timers
 * drive them as the harness advances. PictureScreen adds one sprite when it is made and removes it
 * when it is deleted, and the fixture takes it from the application's screen deck.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "shell/Screen.h"
#include "shell/ScreenDeck.h"

#include <gtest/gtest.h>

namespace {

// A screen of one picture, inside the running game (whose slide timer
// drives slides and fades).
class PictureScreen : public Screen {
public:
    PictureScreen(ScreenHost* application, Engine* engine, PlayerState* player)
        : Screen(application, engine, player)
    {
        screenSprite = engine->addSpriteByKey("splash");
    }
    ~PictureScreen() override { engine->removeSprite(screenSprite); }

    Sprite* picture() const { return screenSprite; }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.start();
        screen = &harness.application().getScreenDeck().get<PictureScreen>();
    }

    ApplicationHarness harness;
    PictureScreen* screen = nullptr;
};

TEST_F(ScreenTest, FadesInFromTransparentWhateverItsColour)
{
    screen->picture()->setColour(0x80FFFFFF);
    // fadeIn ignores the sprite's colour, starting from fully transparent and rising step by step
    // until opaque white.
    screen->fadeIn();
    EXPECT_EQ(screen->picture()->getColour(), 0x00000000u);
    harness.advance(10);
    EXPECT_EQ(alphaOf(screen->picture()->getColour()), 6u) << "one step of fadeSpeed";
    harness.advance(500);
    EXPECT_EQ(screen->picture()->getColour(), 0xFFFFFFFFu);
    EXPECT_TRUE(screen->isShown());
}

TEST_F(ScreenTest, FadesOutFromOpaqueAndEndsHidden)
{
    screen->picture()->setColour(0x20FFFFFF);
    // fadeOut starts from opaque white whatever the colour was, and the screen counts as shown
    // until the fade ends.
    screen->fadeOut();
    EXPECT_EQ(screen->picture()->getColour(), 0xFFFFFFFFu);
    harness.advance(200);
    EXPECT_TRUE(screen->isShown()) << "still fading";
    harness.advance(300);
    EXPECT_EQ(screen->picture()->getColour(), 0x00000000u);
    EXPECT_FALSE(screen->isShown());
}

TEST_F(ScreenTest, SlidesWithTheEngine)
{
    // Moving 60 along x, the screen is halfway, at 30, after advancing 50, and reaches 60 after
    // 150.
    screen->slideTo(60, 0, 6);
    harness.advance(50);
    EXPECT_EQ(screen->getX(), 30);
    harness.advance(100);
    EXPECT_EQ(screen->getX(), 60);
}

}
