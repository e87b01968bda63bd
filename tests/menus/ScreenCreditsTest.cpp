/*
 * Opens the liner notes from Ann's main menu and checks how they cover and uncover the menu. It
 * checks that Back removes the screen and releases its sprites, and that it is rebuilt on the next
 * opening. Star sprites are counted by the prefix of their names, to tell a drag's trail from a
 * plain mouse move.
 */
#include "menus/MenuTesting.h"
#include "menus/ScreenCredits.h"

#include <algorithm>

namespace {

// The liner notes, opened from Ann's main menu.
class ScreenCreditsTest : public MenuTest {
protected:
    void SetUp() override
    {
        // A saved profile lets the game go straight to the main menu, skipping the name entry.
        writeProfiles({"Ann"});
        start();
        clickOn("button_mainMenu_linerNotes");
        harness.turn();
    }

    int starsShown()
    {
        const std::vector<std::string> names = harness.scene().spriteNames();
        return static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& name) {
            // rfind with a start of 0 tests whether the name begins with "star" or "smallStar".
            return name.rfind("star", 0) == 0 || name.rfind("smallStar", 0) == 0;
        }));
    }

    std::size_t spriteCount() { return harness.engine().getSprites().size(); }
};

TEST_F(ScreenCreditsTest, ShowsTheNotesOverTheHiddenMenu)
{
    ScreenCredits* credits = deck().find<ScreenCredits>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(current(), credits);
    EXPECT_TRUE(shows("linerNotesBackground"));
    EXPECT_TRUE(shows("linerNotesForeground"));
    EXPECT_TRUE(shows("button_back"));
    EXPECT_FALSE(shows("splash"));
    const Scene scene = harness.scene();
    // The foreground is drawn exactly two steps above the background.
    EXPECT_EQ(scene.find("linerNotesForeground")->z, scene.find("linerNotesBackground")->z + 2);
}

TEST_F(ScreenCreditsTest, BackShowsTheMenuAndTheNotesGo)
{
    const std::size_t withNotes = spriteCount();
    clickOn("button_back");
    EXPECT_EQ(current(), &mainMenu());
    EXPECT_EQ(deck().find<ScreenCredits>(), nullptr);
    EXPECT_FALSE(shows("linerNotesBackground"));
    EXPECT_TRUE(shows("splash"));
    EXPECT_TRUE(shows("button_mainMenu_play"));
    // Fewer sprites after Back shows that the notes' sprites were released and not just hidden.
    EXPECT_LT(spriteCount(), withNotes) << "their pictures are given back";

    clickOn("button_mainMenu_linerNotes");
    EXPECT_NE(deck().find<ScreenCredits>(), nullptr) << "made anew";
    EXPECT_TRUE(shows("linerNotesBackground"));
}

TEST_F(ScreenCreditsTest, DraggingLeavesATrailOfStarsMovingDoesNot)
{
    // A burst the main menu began before it was left fades away first.
    harness.advance(5000);
    ASSERT_EQ(starsShown(), 0);
    // The mouse moves in steps of 20 without a button held, so no trail should start.
    for (int x = 300; x < 400; x += 20)
        harness.moveMouse(x, 300);
    harness.advance(900);
    EXPECT_EQ(starsShown(), 0) << "no button held";

    harness.moveMouse(300, 300);
    harness.pressMouse();
    harness.turn();
    // With the button held, each step of 20 is a drag, and after a short advance the trail's stars
    // are visible.
    for (int x = 320; x < 400; x += 20)
        harness.moveMouse(x, 300);
    harness.turn();
    harness.advance(300);
    EXPECT_GT(starsShown(), 0);
    harness.releaseMouse();
    // After release, the long advance leaves time for every star to fade out and be removed.
    harness.advance(5000);
    EXPECT_EQ(starsShown(), 0) << "each star fades in and out and goes";
}

}
