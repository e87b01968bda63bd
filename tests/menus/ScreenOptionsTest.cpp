/*
 * Tests the options screen as the in-game menu opens it over the current screen, for a saved
 * profile that plays full screen with music at 70 and muted sound at 60. audioNow() pairs
 * AudioManager's four stored settings with the volumes the platform audio layer actually plays at,
 * so one comparison shows both what is set and what is heard. Controls are hit through menuData's
 * coordinates, and the scene is scanned to read a check box's frame or to count a meter's lit
 * LEDs. The tests show that boxes and meters act at once and save nothing, and that OK saves them
 * and switches the window mode. They also show that Cancel restores the audio values and the mode,
 * and that Alt+Enter moves the full-screen box.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "engine/AudioManager.h"
#include "menus/MenuScreenData.h"
#include "menus/ScreenOptions.h"
#include "platform/Audio.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "shell/ScreenDeck.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using namespace menuData;

// Frames of the check box sprite: 0 unticked, 2 ticked.
enum Look { normalLook = 0, pressedLook = 2 };

// Ann plays full screen with the music at 70 and the sound effects off at 60.
Inventory annsSettings()
{
    Inventory inventory;
    inventory.musicVolume = 70;
    inventory.soundVolume = 60;
    inventory.musicMuted = false;
    inventory.soundsMuted = true;
    inventory.windowed = false;
    return inventory;
}

// The first four fields mirror AudioManager; the heard values drop to 0 while the matching sound
// is muted.
struct AudioState {
    int musicVolume;
    int soundVolume;
    bool musicMuted;
    bool soundsMuted;
    // What the audio layer plays at.
    int musicHeard;
    int soundHeard;
};

// The unmuted music is heard at its 70; the muted sound is heard at 0 though its volume stays 60.
const AudioState annsAudio = {70, 60, false, true, 70, 0};

// Compares all six fields, so EXPECT_EQ on AudioState covers both stored and heard values;
// operator<< below gives readable failures.
bool operator==(const AudioState& a, const AudioState& b)
{
    return a.musicVolume == b.musicVolume && a.soundVolume == b.soundVolume && a.musicMuted == b.musicMuted
        && a.soundsMuted == b.soundsMuted && a.musicHeard == b.musicHeard && a.soundHeard == b.soundHeard;
}

std::ostream& operator<<(std::ostream& out, const AudioState& state)
{
    return out << "music " << state.musicVolume << (state.musicMuted ? " muted" : "") << " heard at "
               << state.musicHeard << ", sound " << state.soundVolume << (state.soundsMuted ? " muted" : "")
               << " heard at " << state.soundHeard;
}

AudioState audioNow()
{
    const AudioManager& audio = AudioManager::instance();
    return {audio.musicVolume, audio.sampleVolume, audio.musicMuted, audio.soundsMuted,
        platform::audio::globalStreamVolume(), platform::audio::globalSampleVolume()};
}

// Ann's game with the options opened over the screen that was current,
// as the in-game menu opens them.
class ScreenOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The menu data and the profile are written before start() so the application loads them.
        menuData::write(harness);
        saved.writeProfile("Ann", annsSettings());
        harness.start();
        harness.turn();
        // Recorded before the options open, so closing can be checked to return to this very
        // screen.
        beneath = deck().getCurrent();
        ASSERT_NE(beneath, nullptr);
        // The save file's bytes before the options open; later comparisons show that nothing was
        // written.
        fileBefore = harness.readSaveFile("Ann_inventory.sav");
        harness.application().showOptions();
        harness.turn();
        ASSERT_TRUE(optionsAreOpen());
    }

    // AudioManager is a single instance shared by all tests; assigning a fresh one keeps one
    // test's volumes out of the next.
    void TearDown() override { AudioManager::instance() = AudioManager(); }

    ScreenDeck& deck() { return harness.application().getScreenDeck(); }

    bool optionsAreOpen()
    {
        // Needs both the deck pointing at the options and their background in the scene.
        return deck().getCurrent() == deck().find<ScreenOptions>() && harness.scene().find("optionsBackground");
    }

    bool optionsClosedBackToBeneath()
    {
        return deck().getCurrent() == beneath && !deck().find<ScreenOptions>()
            && !harness.scene().find("optionsBackground");
    }

    bool fullScreen() { return harness.application().getWindow()->isFullScreen(); }

    // The look of the check box on that row.
    int boxLook(int rowY)
    {
        const Scene scene = harness.scene();
        for (const SceneEntry& entry : scene.entries()) {
            // Returns the frame of the first LED sprite whose 20-pixel-high area contains rowY; -1
            // means no box lies on that row.
            if (entry.name == "button_mainMenu_LED" && entry.y <= rowY && rowY < entry.y + 20)
                return entry.frame;
        }
        return -1;
    }

    // The lit LEDs of the meter on that row.
    int litLeds(int rowY)
    {
        int lit = 0;
        const Scene scene = harness.scene();
        for (const SceneEntry& entry : scene.entries()) {
            // rfind at position 0 tests for the prefix; the ledBlack sprites are not counted, and
            // a meter's LEDs are those whose 10-pixel-high area holds rowY.
            const bool ledOfThatMeter = entry.name.rfind("volumeMeter_led", 0) == 0
                && entry.name != "volumeMeter_ledBlack" && entry.y <= rowY && rowY < entry.y + 10;
            if (ledOfThatMeter && entry.visible)
                ++lit;
        }
        return lit;
    }

    // Every setting changed: windowed, music off at 10, sound on at 25.
    void changeEverything()
    {
        // Unticks full screen, mutes the music, sets it to 10 on LED 2, unmutes the sound and sets
        // it to 25 on LED 5; a meter LED at index i gives 5 × i.
        harness.click(boxX, fullScreenBoxY);
        harness.click(boxX, musicBoxY);
        harness.click(ledX(2), musicMeterY);
        harness.click(boxX, soundBoxY);
        harness.click(ledX(5), soundMeterY);
        ASSERT_EQ(audioNow(), (AudioState{10, 25, true, false, 0, 25}));
    }

    // Declared before saved, which is built from it; members are built in declaration order.
    ApplicationHarness harness{menuData::properties()};
    SavedGame saved{harness};
    Screen* beneath = nullptr;
    std::string fileBefore;
};

TEST_F(ScreenOptionsTest, OpensOverTheCurrentScreenShowingTheSettingsInForce)
{
    const Scene scene = harness.scene();
    const SceneEntry* background = scene.find("optionsBackground");
    EXPECT_EQ(background->x, optionsLeft);
    EXPECT_EQ(background->y, optionsTop);
    EXPECT_EQ(background->z, optionsZ);
    const SceneEntry* title = scene.find("title_options");
    EXPECT_EQ(title->x, optionsLeft + 20);
    EXPECT_EQ(title->y, optionsTop + 14);
    EXPECT_EQ(title->z, optionsZ + 1);
    const SceneEntry* ok = scene.find("button_ok_short");
    const SceneEntry* cancel = scene.find("button_cancel_short");
    EXPECT_EQ(ok->x, optionsLeft + 40);
    EXPECT_EQ(ok->y, optionsTop + 300);
    EXPECT_EQ(cancel->x, ok->x + 150);
    EXPECT_EQ(cancel->y, ok->y);
    EXPECT_EQ(ok->z, optionsZ + 1);

    // A meter lights volume / 5 + 1 LEDs: 70 gives 15 and 60 gives 13.
    EXPECT_EQ(boxLook(fullScreenBoxY), pressedLook) << "full screen: ticked";
    EXPECT_EQ(boxLook(musicBoxY), pressedLook) << "music on: ticked";
    EXPECT_EQ(boxLook(soundBoxY), normalLook) << "sound off: not ticked";
    EXPECT_EQ(litLeds(musicMeterY), 15) << "70";
    EXPECT_EQ(litLeds(soundMeterY), 13) << "60";
    EXPECT_EQ(audioNow(), annsAudio);
}

TEST_F(ScreenOptionsTest, CheckBoxCaptionsStandBesideTheirBoxes)
{
    const Scene scene = harness.scene();
    // Matches any entry whose name contains the text and returns the first such entry, or a null
    // pointer when none matches.
    const auto captionOf = [&scene](const std::string& name) {
        for (const SceneEntry& entry : scene.entries()) {
            if (entry.name.find(name) != std::string::npos)
                return &entry;
        }
        return static_cast<const SceneEntry*>(nullptr);
    };
    // The full-screen caption sits 2 pixels below its row, and the music and sound captions 4
    // below theirs.
    EXPECT_EQ(captionOf("title_fullscreen")->y, optionsTop + 60 + 2) << "the check box's own offset";
    EXPECT_EQ(captionOf("title_music")->y, optionsTop + 120 + 4) << "the volume captions' offset";
    EXPECT_EQ(captionOf("title_sound")->y, optionsTop + 200 + 4);
    EXPECT_EQ(captionOf("title_sound")->x, optionsLeft + 40 + 30);
    EXPECT_EQ(captionOf("title_sound")->z, optionsZ + 2);
}

struct ControlCase {
    std::string name;
    int x;
    int y;
    AudioState audio;
    int fullScreenLook;
};
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

class ScreenOptionsControlTest : public ScreenOptionsTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ScreenOptionsControlTest, TakesEffectAtOnceAndSavesNothing)
{
    harness.click(GetParam().x, GetParam().y);
    EXPECT_EQ(audioNow(), GetParam().audio);
    EXPECT_EQ(boxLook(fullScreenBoxY), GetParam().fullScreenLook);
    // The full-screen box changes only its look here; the window switches on OK.
    EXPECT_TRUE(fullScreen()) << "the window mode waits for OK";
    EXPECT_TRUE(optionsAreOpen());
    EXPECT_EQ(harness.readSaveFile("Ann_inventory.sav"), fileBefore);
}

// LED index i gives volume 5 × i: ledX(4) gives 20, ledX(0) gives 0 and ledX(19) gives 95.
// Unmuting raises the heard value to the stored volume, so the sound box makes sound heard at 60,
// while muting drops it to 0. A meter also changes the volume of muted sound, which is still heard
// at 0. Clicks beside the LEDs or on the background change nothing.
INSTANTIATE_TEST_SUITE_P(Controls, ScreenOptionsControlTest,
    ::testing::Values(ControlCase{"FullScreenBox", boxX, fullScreenBoxY, annsAudio, normalLook},
        ControlCase{"MusicBoxMutesTheMusic", boxX, musicBoxY, {70, 60, true, true, 0, 0}, pressedLook},
        ControlCase{"SoundBoxUnmutesTheSound", boxX, soundBoxY, {70, 60, false, false, 70, 60}, pressedLook},
        ControlCase{"MusicMeter", ledX(4), musicMeterY, {20, 60, false, true, 20, 0}, pressedLook},
        ControlCase{"MusicMeterFirstLedGivesZero", ledX(0), musicMeterY, {0, 60, false, true, 0, 0}, pressedLook},
        ControlCase{"SoundMeterSetsAMutedVolume", ledX(19), soundMeterY, {70, 95, false, true, 70, 0}, pressedLook},
        ControlCase{"BesideTheLeds", besideTheLedsX, musicMeterY, annsAudio, pressedLook},
        ControlCase{"OnTheBackground", 500, 200, annsAudio, pressedLook}),
    CaseName());

TEST_F(ScreenOptionsTest, OkKeepsTheSettingsAppliesTheWindowModeAndReturns)
{
    changeEverything();
    harness.click(okX, buttonsY);

    EXPECT_TRUE(optionsClosedBackToBeneath());
    EXPECT_EQ(audioNow(), (AudioState{10, 25, true, false, 0, 25}));
    // OK applies the window mode straight away.
    EXPECT_FALSE(fullScreen()) << "switched at once";
    // Each changed setting is stored in the profile's inventory.
    const Inventory stored = saved.inventoryOf("Ann");
    EXPECT_EQ(stored.musicVolume, 10);
    EXPECT_EQ(stored.soundVolume, 25);
    EXPECT_TRUE(stored.musicMuted);
    EXPECT_FALSE(stored.soundsMuted);
    EXPECT_TRUE(stored.windowed);
}

TEST_F(ScreenOptionsTest, CancelPutsBackTheFourAudioValuesAndTheWindowMode)
{
    changeEverything();
    harness.click(cancelX, buttonsY);

    EXPECT_TRUE(optionsClosedBackToBeneath());
    // Cancel returns to the four values in force when the options opened, although the changes had
    // already been heard.
    EXPECT_EQ(audioNow(), annsAudio);
    EXPECT_TRUE(fullScreen());
    EXPECT_EQ(harness.readSaveFile("Ann_inventory.sav"), fileBefore) << "nothing saved";
}

TEST_F(ScreenOptionsTest, FullScreenTickedTwiceLeavesTheWindowAlone)
{
    harness.click(boxX, fullScreenBoxY);
    // Ticked twice, the box is back where it began, so OK neither switches the window nor stores
    // windowed.
    harness.click(boxX, fullScreenBoxY);
    harness.click(okX, buttonsY);
    EXPECT_TRUE(fullScreen());
    EXPECT_FALSE(saved.inventoryOf("Ann").windowed);
}

TEST_F(ScreenOptionsTest, DraggingAcrossAMeterIsHeardWhileDragging)
{
    // A press on LED 2 sets 10 at once; moving to LED 12 while the button is held sets 60 before
    // any release.
    harness.moveMouse(ledX(2), musicMeterY);
    harness.pressMouse();
    harness.turn();
    EXPECT_EQ(audioNow().musicHeard, 10);
    harness.moveMouse(ledX(12), musicMeterY);
    harness.turn();
    EXPECT_EQ(audioNow().musicHeard, 60) << "before the release";
    // Moved 40 pixels below the meter, the drag leaves the last volume heard.
    harness.moveMouse(ledX(12), musicMeterY + 40);
    harness.turn();
    EXPECT_EQ(audioNow().musicHeard, 60) << "off the LEDs";
    harness.moveMouse(ledX(14), musicMeterY);
    // Released on LED 14: volume 70, with 14 + 1 = 15 LEDs lit.
    harness.releaseMouse();
    harness.turn();
    EXPECT_EQ(audioNow().musicHeard, 70);
    EXPECT_EQ(litLeds(musicMeterY), 15);
}

TEST_F(ScreenOptionsTest, AReleaseOffOkDoesNotClose)
{
    harness.moveMouse(okX, buttonsY);
    harness.pressMouse();
    harness.turn();
    // Released 60 pixels below OK, the press does not close the screen.
    harness.moveMouse(okX, buttonsY + 60);
    harness.releaseMouse();
    harness.turn();
    EXPECT_TRUE(optionsAreOpen());
}

TEST_F(ScreenOptionsTest, OpenedAgainItShowsWhatOkKept)
{
    harness.click(boxX, musicBoxY);
    harness.click(ledX(7), soundMeterY);
    harness.click(okX, buttonsY);
    harness.application().showOptions();
    harness.turn();
    // Music was muted and sound set to 35 by LED 7, which lights 8 LEDs.
    EXPECT_EQ(boxLook(musicBoxY), normalLook);
    EXPECT_EQ(litLeds(soundMeterY), 8);
    // Cancel now restores what OK kept, not the profile's settings from the start, so both stay
    // muted and are heard at 0.
    harness.click(cancelX, buttonsY);
    EXPECT_EQ(audioNow(), (AudioState{70, 35, true, true, 0, 0})) << "cancel goes back to what OK kept";
}

struct AltEnterCase {
    std::string name;
    // Clicks on the full-screen box after Alt+Enter.
    int boxClicks;
    bool fullScreenAfterOk;
};
void PrintTo(const AltEnterCase& switched, std::ostream* out) { *out << switched.name; }

class ScreenOptionsAltEnterTest : public ScreenOptionsTest, public ::testing::WithParamInterface<AltEnterCase> {};

// The full-screen box follows Alt+Enter at once; OK keeps what the box
// shows then.
TEST_P(ScreenOptionsAltEnterTest, TheFullScreenBoxFollowsTheSwitch)
{
    // Alt+Return switches to a window while the options are open.
    harness.pressKey("Return", platform::EventInjector::Alt);
    harness.turn();
    ASSERT_FALSE(fullScreen());
    EXPECT_EQ(boxLook(fullScreenBoxY), normalLook) << "the box shows the window";
    // Each click flips the box.
    for (int click = 0; click < GetParam().boxClicks; ++click)
        harness.click(boxX, fullScreenBoxY);
    harness.click(okX, buttonsY);
    EXPECT_TRUE(optionsClosedBackToBeneath());
    EXPECT_EQ(fullScreen(), GetParam().fullScreenAfterOk);
    EXPECT_EQ(saved.inventoryOf("Ann").windowed, !GetParam().fullScreenAfterOk);
}

// With no click OK keeps the window; one click ticks the box again, and OK goes back to full
// screen.
INSTANTIATE_TEST_SUITE_P(Switches, ScreenOptionsAltEnterTest,
    ::testing::Values(AltEnterCase{"OkKeepsTheWindow", 0, false},
        AltEnterCase{"TheBoxTickedAgainGoesBackToFullScreen", 1, true}),
    CaseName());

}
