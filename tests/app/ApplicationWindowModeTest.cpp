/*
 * Tests switching between full screen and a window with Alt+Enter, and how the current profile's
 * inventory keeps that choice in its windowed flag. inMode builds an inventory that differs from
 * the defaults only in that flag. pressAltEnter injects the key and then runs one turn, so the
 * event has been handled before anything is checked. The tests cover several cases: a stored mode
 * at start, a change of profile, no profile at all, the start-up connection window that ignores
 * the key, other Alt combinations, and a developer key that switches without saving.
 */
#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "support/AlbumService.h"

#include <gtest/gtest.h>

namespace {

using platform::EventInjector;

Inventory inMode(bool windowed)
{
    // Every other field keeps its default, so each test's profiles differ only in mode.
    Inventory inventory;
    inventory.windowed = windowed;
    return inventory;
}

void pressAltEnter(ApplicationHarness& harness)
{
    harness.pressKey("Return", EventInjector::Alt);
    // Injecting the key only queues it. The turn processes it, so the window and files reflect it
    // on return.
    harness.turn();
}

TEST(ApplicationWindowModeTest, AltEnterSwitchesAndKeepsTheChoiceInTheProfile)
{
    ApplicationHarness harness;
    SavedGame saved(harness);
    // windowed false means the game window opens full screen, which the ASSERT below relies on.
    saved.writeProfile("Ann", inMode(false));
    Application& application = harness.start();
    harness.turn();
    ASSERT_TRUE(application.getWindow()->isFullScreen());

    pressAltEnter(harness);
    EXPECT_FALSE(application.getWindow()->isFullScreen());
    // Each switch is written to the profile's file at once, not only at exit.
    EXPECT_TRUE(saved.inventoryOf("Ann").windowed);

    pressAltEnter(harness);
    EXPECT_TRUE(application.getWindow()->isFullScreen());
    EXPECT_FALSE(saved.inventoryOf("Ann").windowed);
}

TEST(ApplicationWindowModeTest, WithoutAProfileNothingIsWritten)
{
    ApplicationHarness harness;
    Application& application = harness.start();
    pressAltEnter(harness);
    EXPECT_FALSE(application.getWindow()->isFullScreen());
    // With no profile the inventory name would be just "_inventory.sav". Neither that file nor
    // profiles.sav is created.
    EXPECT_FALSE(harness.saveFileExists("_inventory.sav"));
    EXPECT_FALSE(harness.saveFileExists("profiles.sav"));
}

TEST(ApplicationWindowModeTest, TheGameWindowOpensInTheStoredMode)
{
    ApplicationHarness harness;
    SavedGame(harness).writeProfile("Ann", inMode(true));
    Application& application = harness.start();
    EXPECT_FALSE(application.getWindow()->isFullScreen());
    // A windowed start keeps the game's 1024-pixel width.
    EXPECT_EQ(harness.engine().getWidth(), 1024);

    pressAltEnter(harness);
    EXPECT_TRUE(application.getWindow()->isFullScreen()) << "the first Alt+Enter already switches";
}

TEST(ApplicationWindowModeTest, AChosenProfilesModeAppliesAtOnceAndAltEnterSwitchesFromIt)
{
    ApplicationHarness harness;
    SavedGame saved(harness);
    saved.writeProfile("Ann", inMode(false));
    Application& application = harness.start();
    application.addProfile("Bob");
    // This is written after addProfile, so selectProfile loads windowed true for this profile.
    saved.writeInventory("Bob", inMode(true));
    harness.turn();

    application.selectProfile("Bob");
    harness.turn();
    EXPECT_FALSE(application.getWindow()->isFullScreen()) << "Bob plays in a window";

    pressAltEnter(harness);
    EXPECT_TRUE(application.getWindow()->isFullScreen()) << "the first Alt+Enter already switches";
    // The toggle is saved into the newly chosen profile's file, starting from that profile's mode
    // rather than the first one's.
    EXPECT_FALSE(saved.inventoryOf("Bob").windowed);
    pressAltEnter(harness);
    EXPECT_FALSE(application.getWindow()->isFullScreen());
    EXPECT_TRUE(saved.inventoryOf("Bob").windowed);

    application.selectProfile("Ann");
    harness.turn();
    EXPECT_TRUE(application.getWindow()->isFullScreen());
    // The first profile's stored mode is applied again, and its file was not touched by the other
    // profile's toggles.
    EXPECT_FALSE(saved.inventoryOf("Ann").windowed);
}

TEST(ApplicationWindowModeTest, AltEnterWaitsForTheGameWindow)
{
    AlbumService server;
    // cheat_skipFauxIntro 0 keeps the small connection-test window up for the first second.
    ApplicationHarness harness{{"cheat_skipFauxIntro", "0"}, {"aws_endpoint", server.endpoint()}};
    SavedGame saved(harness);
    saved.writeProfile("Ann", inMode(false));
    Application& application = harness.start();

    // During the start-up window the key is ignored. The window, the in-memory inventory and the
    // file all stay unchanged.
    pressAltEnter(harness);
    EXPECT_FALSE(application.getWindow()->isFullScreen()) << "the start-up window stays as it is";
    EXPECT_FALSE(application.getInventory()->windowed);
    EXPECT_FALSE(saved.inventoryOf("Ann").windowed);

    // After 1000 ms the full-screen game window has replaced the test window, and from then on
    // Alt+Enter works.
    harness.advance(1000);
    EXPECT_TRUE(application.getWindow()->isFullScreen());
    pressAltEnter(harness);
    EXPECT_FALSE(application.getWindow()->isFullScreen());
}

TEST(ApplicationWindowModeTest, OtherAltKeysDoNothing)
{
    ApplicationHarness harness;
    Application& application = harness.start();
    harness.pressKey("F4", EventInjector::Alt);
    harness.pressKey("Space", EventInjector::Alt);
    harness.turn();
    harness.turn();
    EXPECT_TRUE(application.getWindow()->isFullScreen());
    // Alt+F4 does not end the game here: no exit code is recorded.
    EXPECT_TRUE(harness.exitCodes().empty());
}

TEST(ApplicationWindowModeTest, TheDeveloperKeySwitchesWithoutKeepingTheChoice)
{
    // cheat_keys 1 enables the developer key.
    ApplicationHarness harness{{"cheat_keys", "1"}};
    SavedGame saved(harness);
    saved.writeProfile("Ann", inMode(false));
    Application& application = harness.start();
    // This switches the window but leaves windowed false both in memory and on disk.
    harness.typeText("w");
    harness.turn();
    EXPECT_FALSE(application.getWindow()->isFullScreen());
    EXPECT_FALSE(application.getInventory()->windowed);
    EXPECT_FALSE(saved.inventoryOf("Ann").windowed);
}

TEST(ApplicationWindowModeTest, TheDeveloperKeyNeedsTheSwitch)
{
    ApplicationHarness harness;
    Application& application = harness.start();
    // Without cheat_keys the key has no effect, and the game stays full screen.
    harness.typeText("W");
    harness.turn();
    EXPECT_TRUE(application.getWindow()->isFullScreen());
}

}
