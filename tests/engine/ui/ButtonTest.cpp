/*
 * Tests Button and SignalButton. Each fixture puts one 10 by 10 button at (50, 50), registers it
 * with the engine for hover updates, and routes presses and releases to the button's own handlers.
 * Mouse moves drive the look, which the tests read back as the picture's frame (normal, hover or
 * pressed), and sounds are counted as playbacks. In these tests a click needs both the press and
 * the release over an enabled, shown button: a Button calls its functor with argument 0, and a
 * SignalButton calls its function. Further tests cover disabling, hiding, and removing or deleting
 * a registered control.
 */
#include "engine/Sprite.h"
#include "engine/TSpecificFunctor.h"
#include "engine/ui/Button.h"
#include "engine/ui/SignalButton.h"
#include "support/CaseName.h"

#include "engine/ui/ControlTesting.h"

#include <memory>

namespace {

// Frame numbers of the button's picture for each look.
enum Look { normal = 0, hover = 1, pressed = 2 };

// A click counter bound to the button's functor. lastArgument starts at -1 so a passed 0 can be
// told apart from no call.
struct Clicks {
    void count(int argument)
    {
        ++clicks;
        lastArgument = argument;
    }

    int clicks = 0;
    int lastArgument = -1;
};

// One button of 10 by 10 pixels at (50, 50), registered with the engine's
// controls; the mouse buttons go to it as a screen would pass them.
class ButtonTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        button = std::make_unique<Button>(&engine, "button", &onClick);
        button->setPosition(50, 50);
        engine.addControl(button.get());
    }

    Clicks clicks;
    // Declared after clicks, which it binds; SetUp passes its address to the button.
    TSpecificFunctor<Clicks> onClick{&clicks, &Clicks::count};
    std::unique_ptr<Button> button;
    // The handlers return the button's own results, which the tests read back as router.taken and
    // router.released.
    MouseRouter router{harness, [this](int x, int y) { return button->onMouseDown(x, y); },
        [this](int x, int y) { return button->onMouseUp(x, y); }};
};

TEST_F(ButtonTest, TheLookFollowsTheMouseAndAReleaseOverItClicks)
{
    // A full click goes normal, then hover on entry, then pressed on the press. The release clicks
    // with argument 0 and returns to hover, and leaving makes it normal again.
    EXPECT_EQ(frameOf("button"), normal);
    moveTo(55, 55);
    EXPECT_EQ(frameOf("button"), hover);
    press();
    EXPECT_EQ(frameOf("button"), pressed);
    EXPECT_TRUE(router.taken);
    EXPECT_EQ(clicks.clicks, 0) << "the click comes with the release";
    release();
    EXPECT_EQ(frameOf("button"), hover);
    EXPECT_TRUE(router.released);
    EXPECT_EQ(clicks.clicks, 1);
    EXPECT_EQ(clicks.lastArgument, 0);
    moveTo(100, 100);
    EXPECT_EQ(frameOf("button"), normal);
}

TEST_F(ButtonTest, TheEdgesBelongToTheButton)
{
    // The button sits at 50 and is 10 wide, so x 60 still hovers and 61 does not: both edges count
    // as inside.
    moveTo(60, 60);
    EXPECT_EQ(frameOf("button"), hover);
    moveTo(61, 60);
    EXPECT_EQ(frameOf("button"), normal);
}

TEST_F(ButtonTest, PressingInsideAndReleasingOutsideDoesNotClick)
{
    moveTo(55, 55);
    press();
    // Held down, the button keeps the pressed look after the mouse leaves. The release outside is
    // not taken, clicks nothing and clears the press.
    moveTo(100, 100);
    EXPECT_EQ(frameOf("button"), pressed) << "held down, it keeps the pressed look";
    release();
    EXPECT_FALSE(router.released);
    EXPECT_EQ(clicks.clicks, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(frameOf("button"), normal);
}

TEST_F(ButtonTest, PressingOutsideAndReleasingOverItDoesNotClick)
{
    moveTo(100, 100);
    // A press that misses is not taken, so a later release over the button has no press to
    // complete.
    press();
    EXPECT_FALSE(router.taken);
    moveTo(55, 55);
    release();
    EXPECT_EQ(clicks.clicks, 0);
}

TEST_F(ButtonTest, TheHoverSoundsPlayOnceOnEachEntry)
{
    SoundSample* own = sample("ownHover");
    SoundSample* fallback = sample("defaultHover");
    button->setHoverSample(own);
    // The default sample is set on the class, not on this button. Entering plays both the default
    // and the button's own sample.
    Button::setDefaultHoverSample(fallback);

    moveTo(52, 52);
    EXPECT_EQ(playbacks(own), 1);
    EXPECT_EQ(playbacks(fallback), 1);
    // Moves inside the button play nothing; leaving and coming back is a new entry that plays both
    // again.
    moveTo(57, 58);
    moveTo(53, 51);
    EXPECT_EQ(playbacks(own), 1) << "staying in the hover look plays nothing more";
    moveTo(100, 100);
    moveTo(55, 55);
    EXPECT_EQ(playbacks(own), 2);
    EXPECT_EQ(playbacks(fallback), 2);
}

TEST_F(ButtonTest, TheHoverLookAfterAClickIsANewEntry)
{
    SoundSample* own = sample("ownHover");
    button->setHoverSample(own);
    // Entering plays the sound once, and the return from pressed to hover after the release plays
    // it again, for two playbacks.
    moveTo(55, 55);
    press();
    release();
    EXPECT_EQ(frameOf("button"), hover);
    EXPECT_EQ(playbacks(own), 2) << "from the pressed look back into the hover look";
}

TEST_F(ButtonTest, BothTheOwnAndTheDefaultPressSoundsPlayOnThePress)
{
    SoundSample* own = sample("ownPress");
    SoundSample* fallback = sample("defaultPress");
    // The press plays the own and the default press samples once each; the release plays neither.
    button->setPressSample(own);
    Button::setDefaultPressSample(fallback);
    moveTo(55, 55);
    press();
    EXPECT_EQ(playbacks(own), 1);
    EXPECT_EQ(playbacks(fallback), 1);
    release();
    EXPECT_EQ(playbacks(own), 1) << "the release plays nothing";
}

TEST_F(ButtonTest, ADisabledButtonNeitherHoversNorSoundsNorClicks)
{
    SoundSample* hoverSound = sample("hover");
    SoundSample* pressSound = sample("press");
    button->setHoverSample(hoverSound);
    button->setPressSample(pressSound);
    // Disabled, the button takes no hover look, refuses the press, never clicks and plays neither
    // sound.
    button->disable();
    moveTo(55, 55);
    EXPECT_EQ(frameOf("button"), normal);
    EXPECT_FALSE(button->isHovered());
    press();
    release();
    EXPECT_FALSE(router.taken);
    EXPECT_EQ(frameOf("button"), normal);
    EXPECT_EQ(clicks.clicks, 0);
    EXPECT_EQ(playbacks(hoverSound), 0);
    EXPECT_EQ(playbacks(pressSound), 0);
}

TEST_F(ButtonTest, AHiddenButEnabledButtonTakesTheHoverLookSilently)
{
    SoundSample* hoverSound = sample("hover");
    button->setHoverSample(hoverSound);
    // Hidden but enabled, the button still takes the hover look but plays no sound. Showing it
    // while the mouse is inside plays nothing, because that is not a new entry.
    button->hide();
    moveTo(55, 55);
    EXPECT_EQ(frameOf("button"), hover);
    EXPECT_EQ(playbacks(hoverSound), 0);
    button->show();
    moveTo(56, 56);
    EXPECT_EQ(playbacks(hoverSound), 0) << "already in the hover look";
}

// visibleWhenDisabled is the visibility expected after hideAndDisable for this value of the flag.
struct EnablingCase {
    const char* name;
    bool visibilityFollows;
    bool visibleWhenDisabled;
};
void PrintTo(const EnablingCase& c, std::ostream* out) { *out << c.name; }

class ButtonEnablingTest : public ButtonTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(ButtonEnablingTest, HidingAndDisablingHidesOnlyWhenVisibilityFollows)
{
    const EnablingCase& c = GetParam();
    button->setVisibilityFollowsEnabling(c.visibilityFollows);
    // hideAndDisable always disables but hides only when visibility follows enabling;
    // showAndEnable restores both in either case.
    button->hideAndDisable();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->isVisible(), c.visibleWhenDisabled);
    button->showAndEnable();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Flag, ButtonEnablingTest,
    ::testing::Values(EnablingCase{"Following", true, false}, EnablingCase{"NotFollowing", false, true}), CaseName());

TEST_F(ButtonTest, AControlRemovedAndKeptLivesOnWithoutHoverUpdates)
{
    // Removed but kept (true), the button leaves the hover pass, yet its own handlers still take a
    // press.
    engine.removeControl(button.get(), true);
    moveTo(55, 55);
    EXPECT_EQ(frameOf("button"), normal) << "no longer in the hover pass";
    press();
    EXPECT_TRUE(router.taken) << "the button itself still works";
    EXPECT_EQ(frameOf("button"), pressed);
}

TEST_F(ButtonTest, AControlRemovedWithoutKeepingIsDeleted)
{
    // Removed without keeping (false), the engine deletes the button and its picture leaves the
    // scene; doomed is not used afterwards.
    auto* doomed = new Button(&engine, "tall40", nullptr);
    engine.addControl(doomed);
    ASSERT_NE(harness.scene().find("tall40"), nullptr);
    engine.removeControl(doomed, false);
    EXPECT_EQ(harness.scene().find("tall40"), nullptr) << "its destructor gave the picture back";
}

TEST_F(ButtonTest, AButtonRegisteredTwiceLeavesTheHoverPassWhenDeleted)
{
    auto doomed = std::make_unique<Button>(&engine, "tall40", nullptr);
    // Registered twice and then deleted by its owner; the moves that follow show the hover pass
    // still runs and updates the fixture's button.
    engine.addControl(doomed.get());
    engine.addControl(doomed.get());
    doomed.reset();
    moveTo(5, 5);
    moveTo(55, 55);
    EXPECT_EQ(frameOf("button"), hover) << "the other controls go on";
}

TEST_F(ButtonTest, AButtonDeletedByItsOwnerLeavesTheHoverPass)
{
    auto doomed = std::make_unique<Button>(&engine, "tall40", nullptr);
    // Deleted by its owner while still registered; the moves that follow check the engine still
    // hovers the fixture's button.
    engine.addControl(doomed.get());
    doomed.reset();
    moveTo(5, 5);
    moveTo(55, 55);
    EXPECT_EQ(frameOf("button"), hover) << "the other controls go on";
}

// A signal button of 10 by 10 pixels at (50, 50), registered and handed the
// mouse buttons like the plain one.
class SignalButtonTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The signal is a lambda that counts into fired.
        signalButton = std::make_unique<SignalButton>(&engine, "button", [this] { ++fired; });
        signalButton->setPosition(50, 50);
        engine.addControl(signalButton.get());
    }

    int fired = 0;
    std::unique_ptr<SignalButton> signalButton;
    MouseRouter signalRouter{harness, [this](int x, int y) { return signalButton->onMouseDown(x, y); },
        [this](int x, int y) { return signalButton->onMouseUp(x, y); }};
};

TEST_F(SignalButtonTest, AReleaseOverItFiresTheSignal)
{
    moveTo(55, 55);
    press();
    EXPECT_EQ(fired, 0);
    release();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(signalRouter.released);
}

TEST_F(SignalButtonTest, APressIsTakenWhetherEnabledOrNot)
{
    SoundSample* pressSound = sample("press");
    signalButton->setPressSample(pressSound);
    // Unlike Button, a disabled SignalButton still takes the press, shows the pressed look and
    // plays its press sound, though it takes no hover look.
    signalButton->disable();
    moveTo(55, 55);
    EXPECT_EQ(frameOf("button"), normal) << "disabled, it takes no hover look";
    press();
    EXPECT_TRUE(signalRouter.taken);
    EXPECT_EQ(frameOf("button"), pressed);
    EXPECT_EQ(playbacks(pressSound), 1);
}

TEST_F(SignalButtonTest, AHiddenSignalButtonIgnoresTheRelease)
{
    moveTo(55, 55);
    press();
    // Hidden between the press and the release, it does not take the release, fires nothing and
    // stays pressed.
    signalButton->hide();
    release();
    EXPECT_FALSE(signalRouter.released);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(signalButton->isPressed()) << "the release never reached it";
}

TEST_F(SignalButtonTest, ReleasingOutsideFiresNothing)
{
    moveTo(55, 55);
    press();
    // Released away from the button, the press is cleared without firing.
    moveTo(200, 200);
    release();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(signalButton->isPressed());
}

}
