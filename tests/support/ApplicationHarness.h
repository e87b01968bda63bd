#pragma once

#include "support/EngineHarness.h"
#include "support/LoopDriver.h"
#include "support/TempWorkspace.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <initializer_list>
#include <string>
#include <vector>

class Application;
class Engine;
class ScreenStandard;

// The whole game in a fresh workspace, started and driven the way the entry
// point drives it: the real start-up, the real message pump and window
// procedure, the real idle pass, with input put into the system's event
// queue and time from the manual clock. The process exit is recorded
// instead of taken.
//
// The workspace holds the shipped data with small data of the harness's own
// over it: the start-up's properties (the defaults below, with the
// caller's over them), an asset list with types and preload marks where
// only the harness's own assets are preloaded, pictures of distinct
// colours, a font, the loading wipe's mask and the guide's pictures, font
// and whistle. Everything else (the menus' pictures, fonts, sounds, music
// and texts) is the shipped data's.
// The save folder exists, empty.
class ApplicationHarness final : public LoopDriver {
public:
    using Entries = TempWorkspace::Entries;

    // Picture sizes and colours of the harness's data.
    static constexpr int internetTestWidth = 480;
    static constexpr int internetTestHeight = 320;
    static constexpr int loadingPictureWidth = 1024;
    static constexpr int loadingPictureHeight = 4;
    static constexpr std::uint32_t internetTestColour = 0xFF203040;
    static constexpr std::uint32_t splashColour = 0xFF80A0C0;
    static constexpr int splashWidth = 64;
    static constexpr int splashHeight = 48;
    static constexpr std::uint32_t loadingDarkColour = 0xFF101010;
    static constexpr std::uint32_t loadingLitColour = 0xFFFFE080;
    static constexpr int guideWidth = 200;
    static constexpr int guideHeight = 300;
    static constexpr int guideOkWidth = 84;
    static constexpr int guideOkHeight = 40;
    static constexpr std::uint32_t guideOkColour = 0xFF30C030;

    ApplicationHarness();
    // These properties over the defaults.
    explicit ApplicationHarness(std::initializer_list<Entries::value_type> properties);
    explicit ApplicationHarness(const Entries& properties);
    ~ApplicationHarness() override;

    TempWorkspace& workspace() { return files; }
    // The game's own data in place of the harness's: the shipped property
    // list (these properties over it), asset list, strings, pictures,
    // sounds and music, and the bundled covers. Before start().
    void useShippedData(const Entries& properties = {});
    // The game's save folder (absolute, ends with a slash).
    std::string saveFolder() const;
    // The harness's asset list with these elements (raw XML) at its end.
    void writeAssetList(const std::string& extraElements) const;
    // The default properties with these over them, read at the next start.
    void writeProperties(const Entries& properties) const;
    void writeSaveFile(const std::string& name, const std::string& content) const;
    std::string readSaveFile(const std::string& name) const;
    bool saveFileExists(const std::string& name) const;

    // The start of the program: fresh debug logs, the Application, then
    // "Starting main game loop". A start-up failure is thrown on.
    Application& start();
    // A start that must stop: the message it stops with, empty when the
    // game started.
    std::string refusalOfStart();
    Application& application();
    Engine& engine();
    // The current profile has had every tip of the playing screen, so no
    // lesson holds a game started from now on.
    void markTipsSeen();

    // One turn of the main loop: the waiting messages, then one idle pass;
    // then the watcher, when one is set.
    void turn();
    void watchEachTurn(std::function<void()> watcher) { turnWatcher = std::move(watcher); }
    // A new player at the main menu: the name typed and Enter, then Enter
    // for the music style.
    void enterAsNewPlayer(const std::string& name);
    // start(), the main menu's time to come in, then a new player there.
    void startAsNewPlayer(const std::string& name);
    // A click on the main menu's Play.
    void clickPlay();
    // startAsNewPlayer(name) with every tip had, then Play with the random
    // generator seeded, so the deal is the same on every run; the playing
    // screen Play made, or null.
    ScreenStandard* playAsNewPlayer(const std::string& name);
    // A click on the inventory screen's next-level button when that screen
    // is current and shows it; false when it does not.
    bool clickNextLevel();

    // Frames of 50 ms until done holds, for at most limitMs; whether it
    // holds.
    bool advanceUntil(const std::function<bool()>& done, int limitMs = 30000);
    // Until the game is current and its level runs, past its intro.
    bool untilPlaying(int limitMs = 30000);
    // The inventory screen's next-level button, clicked once it shows;
    // false when it does not within limitMs.
    bool goOnFromInventory(int limitMs = 30000);

    Scene scene();
    // The pixels of the last frame, as the player saw them.
    platform::Image frame();
    // The names of the visible sprites, in draw order.
    std::vector<std::string> visibleSprites();
    const std::vector<int>& exitCodes() const { return exits; }
    // The messages of log.txt in order, without their ticks.
    std::vector<std::string> logLines() const;

private:
    void runPass() override { turn(); }
    void writeData(const Entries& properties) const;
    // The save file's path relative to the workspace's root.
    std::string saveFileInWorkspace(const std::string& name) const;

    TempWorkspace files;
    std::vector<int> exits;
    std::function<void()> turnWatcher;
};
