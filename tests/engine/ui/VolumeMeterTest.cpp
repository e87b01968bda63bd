/*
 * Tests a VolumeMeter's LEDs, its clicks and drags, and its clean-up against a harness whose
 * properties and asset paths point at generated images. The meter has twenty LEDs, twelve green,
 * five yellow and three red, and each lit LED sits over a black one of the same index. The LED
 * images have three different widths, so the tests can check that each LED's x is the sum of the
 * lit widths before it. litLeds reads the visible lit LEDs in scene order, leds builds the
 * expected list by colour, and ledLeft and ledMiddle give the points that the click and drag tests
 * press.
 */
#include "engine/Engine.h"
#include "engine/ui/VolumeMeter.h"
#include "support/CaseName.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// LEDs of three widths, so that each LED's place shows whose width moved it.
constexpr int greenWidth = 10;
constexpr int yellowWidth = 12;
constexpr int redWidth = 14;
constexpr int ledHeight = 10;
constexpr float meterX = 20;
constexpr float meterY = 40;
// The top of the LEDs: the meter's y plus the 5-pixel LED offset property.
constexpr float ledTop = meterY + 5;

EngineHarness::Options meterData()
{
    EngineHarness::Options options;
    options.width = 400;
    options.height = 120;
    // These offsets place the first LED 8 pixels right of and 5 below the meter's position.
    options.properties = {{"volumeMeter_ledOffset_x", "8"}, {"volumeMeter_ledOffset_y", "5"}};
    options.assets = {{"volumeMeter_background", "data/images/meter.tga"},
        {"volumeMeter_ledGreen", "data/images/green.tga"}, {"volumeMeter_ledYellow", "data/images/yellow.tga"},
        {"volumeMeter_ledRed", "data/images/red.tga"}, {"volumeMeter_ledBlack", "data/images/black.tga"}};
    return options;
}

// The left edge of LED i: 8 pixels in, then the widths of the lit LEDs
// before it.
float ledLeft(int index)
{
    // Worked example: ledLeft(13) = 20 + 8 + 12 * 10 + 12 = 160, past twelve green LEDs and one
    // yellow.
    float x = meterX + 8;
    for (int before = 0; before < index; ++before)
        x += static_cast<float>(before < 12 ? greenWidth : before < 17 ? yellowWidth : redWidth);
    return x;
}

float ledMiddle(int index)
{
    // Three pixels in lies inside even the narrowest LED, the green at 10 wide.
    return ledLeft(index) + 3;
}

class VolumeMeterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeImage(harness.workspace(), "data/images/meter.tga", 260, 20, 0xFF303030);
        writeImage(harness.workspace(), "data/images/green.tga", greenWidth, ledHeight, 0xFF00FF00);
        writeImage(harness.workspace(), "data/images/yellow.tga", yellowWidth, ledHeight, 0xFFFFFF00);
        writeImage(harness.workspace(), "data/images/red.tga", redWidth, ledHeight, 0xFFFF0000);
        // The black LED image is as wide as a green one, but the layout test expects each black
        // LED at its lit LED's x.
        writeImage(harness.workspace(), "data/images/black.tga", greenWidth, ledHeight, 0xFF000000);
        meter = std::make_unique<VolumeMeter>(&harness.engine());
        meter->setPosition(meterX, meterY);
        meter->setZ(50);
    }

    // The lit LEDs the player sees, by colour, left to right.
    std::vector<std::string> litLeds()
    {
        std::vector<std::string> lit;
        const Scene scene = harness.scene();
        for (const SceneEntry& entry : scene.entries()) {
            // rfind with position 0 tests that the name starts with the prefix. Black LEDs count
            // as unlit and are left out.
            if (entry.visible && entry.name.rfind("volumeMeter_led", 0) == 0 && entry.name != "volumeMeter_ledBlack")
                lit.push_back(entry.name.substr(std::string("volumeMeter_led").size()));
        }
        return lit;
    }

    EngineHarness harness{meterData()};
    std::unique_ptr<VolumeMeter> meter;
};

// Builds the expected colour names in left-to-right order: greens, then yellows, then reds.
std::vector<std::string> leds(int green, int yellow, int red)
{
    std::vector<std::string> lit(static_cast<std::size_t>(green), "Green");
    lit.insert(lit.end(), static_cast<std::size_t>(yellow), "Yellow");
    lit.insert(lit.end(), static_cast<std::size_t>(red), "Red");
    return lit;
}

struct LevelCase {
    std::string name;
    int level;
    std::vector<std::string> lit;
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class VolumeMeterLevelTest : public VolumeMeterTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(VolumeMeterLevelTest, LightsEveryLedUpToTheLevel)
{
    meter->setLevel(GetParam().level);
    EXPECT_EQ(meter->getLevel(), GetParam().level);
    EXPECT_EQ(litLeds(), GetParam().lit);
}

// The cases fit level / 5 + 1 LEDs lit, at most 20. For example, 0 lights 1, 55 lights 12, 70
// lights 15 (twelve green, three yellow), 94 lights 19, and 95 and 100 both light all 20.
INSTANTIATE_TEST_SUITE_P(Levels, VolumeMeterLevelTest,
    ::testing::Values(LevelCase{"ZeroStillLightsOne", 0, leds(1, 0, 0)},
        LevelCase{"FourLightsOne", 4, leds(1, 0, 0)},
        LevelCase{"FiveLightsTwo", 5, leds(2, 0, 0)},
        LevelCase{"LastGreen", 55, leds(12, 0, 0)},
        LevelCase{"FirstYellow", 60, leds(12, 1, 0)},
        LevelCase{"Seventy", 70, leds(12, 3, 0)},
        LevelCase{"FirstRed", 85, leds(12, 5, 1)},
        LevelCase{"NinetyFour", 94, leds(12, 5, 2)},
        LevelCase{"NinetyFive", 95, leds(12, 5, 3)},
        LevelCase{"Full", 100, leds(12, 5, 3)}),
    CaseName());

TEST_F(VolumeMeterTest, LaysTheLedsOutByTheWidthOfEachLitLedOverAnUnlitOne)
{
    meter->setLevel(100);
    const Scene scene = harness.scene();
    std::vector<const SceneEntry*> lit;
    std::vector<const SceneEntry*> unlit;
    for (const SceneEntry& entry : scene.entries()) {
        if (entry.name == "volumeMeter_ledBlack")
            unlit.push_back(&entry);
        else if (entry.name.rfind("volumeMeter_led", 0) == 0)
            lit.push_back(&entry);
    }
    // At level 100 all twenty lit LEDs appear, each paired with an unlit one.
    ASSERT_EQ(lit.size(), 20u);
    ASSERT_EQ(unlit.size(), 20u);
    // Sorted by x, so that the check does not depend on the order in which the scene lists
    // entries.
    std::sort(lit.begin(), lit.end(), [](const SceneEntry* a, const SceneEntry* b) { return a->x < b->x; });
    std::sort(unlit.begin(), unlit.end(), [](const SceneEntry* a, const SceneEntry* b) { return a->x < b->x; });
    for (int index = 0; index < 20; ++index) {
        EXPECT_EQ(lit[index]->x, ledLeft(index)) << "LED " << index;
        EXPECT_EQ(lit[index]->y, ledTop) << "LED " << index;
        // Lit LEDs are drawn one layer above the meter's z of 50, and unlit ones and the
        // background on it.
        EXPECT_EQ(lit[index]->z, 51) << "LED " << index;
        EXPECT_EQ(unlit[index]->x, ledLeft(index)) << "LED " << index;
        EXPECT_EQ(unlit[index]->z, 50) << "LED " << index;
    }
    const SceneEntry* background = scene.find("volumeMeter_background");
    EXPECT_EQ(background->x, meterX);
    EXPECT_EQ(background->y, meterY);
    EXPECT_EQ(background->z, 50);
}

struct ClickCase {
    std::string name;
    float x;
    float y;
    bool taken;
    int level;
};
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class VolumeMeterClickTest : public VolumeMeterTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(VolumeMeterClickTest, SetsTheLevelOfTheLedClicked)
{
    meter->setLevel(40);
    // A click on an LED is taken on both press and release. A click elsewhere is taken by neither
    // and leaves the level at the earlier 40.
    EXPECT_EQ(meter->onMouseDown(GetParam().x, GetParam().y), GetParam().taken);
    EXPECT_EQ(meter->onMouseUp(GetParam().x, GetParam().y), GetParam().taken);
    EXPECT_EQ(meter->getLevel(), GetParam().level);
}

// LED i gives level 5 * i, so LED 12 gives 60 and the last, LED 19, gives 95, never 100. meterX +
// 2 lies before the 8-pixel offset, ledLeft(20) + 2 past the last LED, and the y values just above
// or below the 10-pixel LED row miss it.
INSTANTIATE_TEST_SUITE_P(Clicks, VolumeMeterClickTest,
    ::testing::Values(ClickCase{"FirstLedGivesZero", ledMiddle(0), ledTop + 5, true, 0},
        ClickCase{"ThirteenthLed", ledMiddle(12), ledTop + 5, true, 60},
        ClickCase{"LastLedGivesNinetyFiveAtMost", ledMiddle(19), ledTop + 5, true, 95},
        ClickCase{"LeftOfTheLeds", meterX + 2, ledTop + 5, false, 40},
        ClickCase{"RightOfTheLeds", ledLeft(20) + 2, ledTop + 5, false, 40},
        ClickCase{"AboveTheLeds", ledMiddle(5), ledTop - 3, false, 40},
        ClickCase{"BelowTheLeds", ledMiddle(5), ledTop + ledHeight + 2, false, 40}),
    CaseName());

TEST_F(VolumeMeterTest, DraggingFollowsTheLedsAndKeepsTheLevelOffThem)
{
    meter->setLevel(40);
    // A press on LED 3 sets the level to 15 and starts a drag.
    ASSERT_TRUE(meter->onMouseDown(ledMiddle(3), ledTop + 5));
    EXPECT_EQ(meter->getLevel(), 15);
    EXPECT_TRUE(meter->onMouseMove(ledMiddle(10), ledTop + 5));
    EXPECT_EQ(meter->getLevel(), 50);
    // A move off the LEDs is not taken and keeps 50, but the drag goes on.
    EXPECT_FALSE(meter->onMouseMove(ledMiddle(10), ledTop + 40)) << "off the LEDs";
    EXPECT_EQ(meter->getLevel(), 50);
    EXPECT_TRUE(meter->onMouseMove(ledMiddle(5), ledTop + 5)) << "still dragging";
    EXPECT_EQ(meter->getLevel(), 25);
    // Level 25 lights 25 / 5 + 1 = 6 green LEDs.
    EXPECT_EQ(litLeds(), leds(6, 0, 0));
    EXPECT_FALSE(meter->onMouseUp(ledMiddle(5), ledTop + 40)) << "released off the LEDs";
    // A release, even off the LEDs, ends the drag, so later moves are ignored.
    EXPECT_FALSE(meter->onMouseMove(ledMiddle(8), ledTop + 5)) << "the drag has ended";
    EXPECT_EQ(meter->getLevel(), 25);
}

TEST_F(VolumeMeterTest, APressOffTheLedsStartsNoDrag)
{
    meter->setLevel(40);
    // A press outside the LEDs starts no drag, so the moves and release that follow are not taken
    // and the level stays at 40.
    EXPECT_FALSE(meter->onMouseDown(meterX + 2, ledTop + 5));
    EXPECT_FALSE(meter->onMouseMove(ledMiddle(2), ledTop + 5));
    EXPECT_FALSE(meter->onMouseUp(ledMiddle(2), ledTop + 5));
    EXPECT_EQ(meter->getLevel(), 40);
}

TEST_F(VolumeMeterTest, GoingAwayTakesEveryPartOffTheScreen)
{
    // Destroying the meter must leave no entry at all in the scene: no background, no lit and no
    // unlit LEDs.
    meter.reset();
    EXPECT_TRUE(harness.scene().entries().empty());
}

}
