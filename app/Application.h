#pragma once

#include "app/CoversLoading.h"
#include "app/GameFlowControl.h"
#include "app/ProfileControl.h"
#include "engine/HandlesMouse.h"
#include "shell/CollectionFlow.h"
#include "shell/GuideHost.h"
#include "shell/MenuFlow.h"
#include "shell/ScreenHost.h"
#include "state/PlayerState.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class AWSClient;
class BitmapFont;
class DoubleClickFilter;
class Engine;
class FrameClock;
class Guide;
class Label;
class ScreenDeck;

namespace platform {
class Window;
}

// The composition root, made once by the entry point and never destroyed
// while the game runs: it owns the engine, the web-service client, the
// screen deck, the guide and the collaborators that carry the game (the
// profile handling, the game flow, the covers loading), and lends them to
// one another and to the screens, each screen taking the roles it names.
// Its constructor runs the start-up; each turn of the main loop runs one
// idle pass, which routes input and drives the timer table. It switches
// the screens outside play and over the inventory screen, and speaks for
// the guide's stage.
class Application final : public ScreenHost,
                          public MenuFlow,
                          public CollectionFlow,
                          public GuideHost,
                          public HandlesMouse {
public:
    // Engine and saves, the small start-up window, and either the
    // connection test or (with cheat_skipFauxIntro) the main initialisation.
    // Throws std::runtime_error when the game cannot start.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Engine* getEngine() const { return engine.get(); }
    platform::Window* getWindow() const;
    ScreenDeck& getScreenDeck() { return *screens; }
    // The collaborators that play the other roles of the screens.
    GameFlowControl& getGameFlow() { return *gameFlow; }
    CoversLoading& getCoversLoading() { return *coversLoading; }
    ProfileControl& getProfiles() { return *profiles; }
    Guide* getPindle() const override { return guide.get(); }
    void deleteAfterPass(std::shared_ptr<void> closed) override;

    // The current player's saved state, kept by the profile handling. The
    // profile operations save profiles.sav at once.
    Inventory* getInventory() { return &player().getInventory(); }
    std::string getCurrentProfileName() const { return player().getCurrentProfileName(); }
    std::vector<std::string> getProfileNames() const { return player().getProfileNames(); }
    void addProfile(const std::string& name) { player().addProfile(name); }
    void removeProfile(const std::string& name) { player().removeProfile(name); }
    std::string getInventoryFilePath() const { return player().getInventoryFilePath(); }
    void saveInventory() { player().saveInventory(); }
    void saveProfiles() { player().saveProfiles(); }
    void setMusicStyle(const std::string& style) { player().setMusicStyle(style); }

    // Start-up.
    void runInternetTest();
    void initialiseGame();
    void preloadAssets();
    void preloadImage(const std::string& key);
    void shutdown();

    // The idle pass: the frame, the mouse buttons, the timers and one
    // rendered frame. Returns the render result.
    int idle();

    // Input, routed to the guide and the current screen. onMouseDown and
    // onMouseUp are the left button's; the rest of a double click whose
    // first click opened or closed a box (or turned the guide's page) goes
    // to no one. While the web-service error dialog is up it takes all
    // input.
    void onMouseMove(int x, int y) override;
    bool onMouseDown() override;
    void onMouseUp() override;
    void onRightButtonDown() override;
    void onRightButtonUp() override;
    int onKey(int code) override;

    // The screens outside play.
    void showSplash() override;
    void returnToSplash() override;
    void retryInternetTest() override;
    // The profile DIALOGTEST only has the guide say every text he has.
    void startPlaying() override;
    bool selectProfile(const std::string& name) override;
    void showCredits() override;
    void closeCredits() override;
    void showHighScores(bool fromGame) override;
    void closeHighScores() override;
    void showOptions() override;
    void closeOptions() override;
    void quit() override;

    // The screens over the inventory screen.
    void showInventoryDetails() override;
    void closeInventoryDetails() override;
    void deleteInventoryDetails() override;
    void showAddAlbums() override;
    void closeAddAlbums() override;
    void closeInventoryComputer() override;

    // The guide's stage: the current screen.
    void nextGuidePage() override;
    void releaseCurrentScreenHold() override;
    std::string guidePlace(bool lesson) const override;

private:
    PlayerState& player();
    const PlayerState& player() const;
    void startEngine();
    static void sayWhenSoundIsSilent();
    void createFpsLabel(BitmapFont* font);
    void installTimers();
    bool frameRuns();
    void stepFrame();
    void stepInput();
    void pollTimers();

    // The timer table's callbacks (the argument is the timer's, unused).
    void onRecordMoveTimer(int argument);
    void onLevelEndTimer(int argument);
    void onSlideTimer(int argument);
    void onScoreDisplayTimer(int argument);
    void updateFpsLabel(int argument);
    void onAnimationTimer(int argument);
    void onSpinRecordsTimer(int argument);
    void onRotateRecordsTimer(int argument);

    // Whatever lives on the engine goes before it: members go in the
    // reverse order of this list. The screens go before the game flow they
    // ask, the covers overlay first of all.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ProfileControl> profiles;
    std::unique_ptr<AWSClient> webClient;
    std::unique_ptr<FrameClock> frameClock;
    std::unique_ptr<GameFlowControl> gameFlow;
    std::unique_ptr<ScreenDeck> screens;
    std::unique_ptr<Guide> guide;
    std::unique_ptr<Label> fpsLabel;
    std::unique_ptr<CoversLoading> coversLoading;
    std::unique_ptr<DoubleClickFilter> doubleClicks;
    bool leftHeld = false;
    bool rightHeld = false;
    int frameCounter = 0;
};
