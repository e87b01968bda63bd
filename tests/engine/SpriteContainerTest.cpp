/*
 * Tests SpriteContainer through a Labelled subclass that owns a second sprite and moves it in
 * setPosition. This lets each check tell whether an operation passes through the virtual
 * setPosition, as slides do, or touches only the main sprite, as fade, scale, Z, visibility and
 * hit tests do. The harness builds a 32 by 24 engine with two keyed assets, and SetUp writes their
 * images: a 20 by 10 panel and a 4 by 4 label. Slides and fades advance only when a test calls
 * stepSlides or stepFades.
 */
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/SpriteContainer.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// A container whose label sprite follows its main sprite 5 pixels lower,
// as derived containers carry their other parts along.
class Labelled : public SpriteContainer {
public:
    explicit Labelled(Engine* engine)
        : SpriteContainer(engine)
    {
        mainSprite = engine->addSpriteByKey("panel");
        label = engine->addSpriteByKey("label");
    }

    // Only the label is removed here. The main sprite is left to the base class, and the
    // destruction test expects the engine to end up empty.
    ~Labelled() override { engine->removeSprite(label); }

    void setPosition(float x, float y) override
    {
        // The base moves the main sprite and the label then follows 5 pixels lower, so any slide
        // that goes through setPosition carries the label too.
        SpriteContainer::setPosition(x, y);
        label->setPosition(x, y + 5);
    }

    Sprite* label;
};

class SpriteContainerTest : public ::testing::Test {
protected:
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        options.width = 32;
        options.height = 24;
        options.assets = {{"panel", "data/images/panel.png"}, {"label", "data/images/label.png"}};
        return options;
    }

    void SetUp() override
    {
        writeImage(harness.workspace(), "data/images/panel.png", 20, 10, 0xFFFF0000);
        writeImage(harness.workspace(), "data/images/label.png", 4, 4, 0xFF0000FF);
    }

    EngineHarness harness{options()};
    Engine& engine = harness.engine();
};

TEST_F(SpriteContainerTest, ASlideMovesTheMainSpriteAndItsPartsStepByStep)
{
    Labelled container(&engine);
    bool arrived = false;
    // A 20-pixel slide at 10 per step takes two steps. After the first step x is 10 and the
    // label's y is 0 + 5, and the callback runs only once x reaches 20.
    container.slideToThen(20, 0, 10, [&] { arrived = true; }, 0);
    engine.stepSlides();
    EXPECT_FLOAT_EQ(container.getSprite()->getX(), 10);
    EXPECT_FLOAT_EQ(container.label->getY(), 5);
    EXPECT_FALSE(arrived);
    engine.stepSlides();
    EXPECT_FLOAT_EQ(container.getX(), 20);
    EXPECT_TRUE(arrived);
}

TEST_F(SpriteContainerTest, FadingChangesOnlyTheMainSpriteAndCallsBackOnce)
{
    Labelled container(&engine);
    int calls = 0;
    container.fade(0x00FFFFFF, 128, [&] { ++calls; });
    // Stepping three times while counting calls shows that the callback fires once, not on every
    // step, and that the label's colour is left alone.
    engine.stepFades();
    engine.stepFades();
    engine.stepFades();
    EXPECT_EQ(container.getColour(), 0x00FFFFFFu);
    EXPECT_EQ(container.label->getColour(), 0xFFFFFFFFu);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpriteContainerTest, ScaleVisibilityZAndHitsAreTheMainSprites)
{
    Labelled container(&engine);
    container.setPosition(100, 50);
    container.setScaleX(2);
    container.setZ(4);
    EXPECT_FLOAT_EQ(container.getSprite()->getWidth(), 40);
    EXPECT_EQ(container.getZ(), 4);
    // The 20-pixel panel scaled by 2 spans x 100 to 140. The edge at 140 counts as inside and 141
    // does not.
    EXPECT_TRUE(container.containsPoint(140, 60, 140, 60)) << "touching the scaled right edge";
    EXPECT_FALSE(container.intersectsRect(141, 55, 141, 55));
    EXPECT_TRUE(container.overlaps(container.label));
    container.hide();
    EXPECT_FALSE(container.isVisible());
    EXPECT_TRUE(container.label->isVisible());
    container.show();
    EXPECT_TRUE(container.getSprite()->isVisible());
}

TEST_F(SpriteContainerTest, DestroyingItGivesItsSpritesBackAndStopsItsSlides)
{
    auto container = std::make_unique<Labelled>(&engine);
    container->slideTo(50, 50, 1);
    container.reset();
    // Both the label and the main sprite are gone. The following stepSlides must not reach the
    // destroyed container's pending slide.
    EXPECT_TRUE(engine.getSprites().empty());
    engine.stepSlides();
}

}
