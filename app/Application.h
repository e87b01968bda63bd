#pragma once

#include "covers/CoversListener.h"
#include "engine/HandlesMouse.h"
#include "shell/ScreenHost.h"
#include "state/PlayerState.h"
#include "state/SaveFailureListener.h"
#include "state/WindowModeListener.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AWSClient;
class BitmapFont;
class Engine;
class Guide;
class Label;
class LoadingCoversOverlay;
class Screen;
class ScreenDeck;
class ScreenCover;
class ScreenStandard;
class WebServiceErrorDialog;
class Sprite;

namespace platform {
class Window;
}

// The composition root, made once by the entry point and never destroyed
// while the game runs: it owns the engine, the player state, the
// web-service client, the screen deck and the guide, and lends them to one
// another. Its constructor runs the start-up; each turn of the main loop
// runs one idle pass; every switch between screens is one of its
// operations, done by the deck. It owns the covers loading overlay and the
// web-service error dialog, which go over whatever screen is current.
class Application final : public ScreenHost,
                          public HandlesMouse,
                          public SaveFailureListener,
                          public WindowModeListener,
                          public CoversListener {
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
    Guide* getPindle() const override { return guide.get(); }
    std::string guidePlace(bool lesson) const override;
    ScreenDeck& getScreenDeck() { return *screens; }
    Inventory* getInventory() { return &player.getInventory(); }
    std::string getCurrentProfileName() const { return player.getCurrentProfileName(); }
    std::vector<std::string> getProfileNames() const { return player.getProfileNames(); }
    // Both save profiles.sav at once.
    void addProfile(const std::string& name) { player.addProfile(name); }
    void removeProfile(const std::string& name) { player.removeProfile(name); }
    bool hasProfile(const std::string& name) const { return player.hasProfile(name); }

    // Start-up.
    void runInternetTest();
    void retryInternetTest() override;
    void initialiseGame();
    void applyAudioSettings() { player.applyAudioSettings(); }
    void preloadAssets();
    void preloadImage(const std::string& key);
    void quit() override;
    void shutdown();

    // The idle pass: the frame, the mouse buttons, the timers and one
    // rendered frame. Returns the render result.
    int idle();
    void resetFrameClock() override;

    // The timer table's callbacks (the argument is the timer's, unused).
    void onRecordMoveTimer(int argument);
    void onLevelEndTimer(int argument);
    void onSlideTimer(int argument);
    void onScoreDisplayTimer(int argument);
    void updateFpsLabel(int argument);
    void onAnimationTimer(int argument);
    void onSpinRecordsTimer(int argument);
    void onRotateRecordsTimer(int argument);

    // Input, routed to the guide and the current screen. onMouseDown and
    // onMouseUp are the left button's. While the web-service error dialog is
    // up it takes all input.
    void onMouseMove(int x, int y) override;
    bool onMouseDown() override;
    void onMouseUp() override;
    void onRightButtonDown() override;
    void onRightButtonUp() override;
    int onKey(int code) override;

    // Services for the screens and the guide.
    void nextGuidePage() override;
    void releaseCurrentScreenHold() override;
    void updateUnlockGoals() { player.updateUnlockGoals(); }
    // The inventory screen's gadget, tip and rare-records shelf; each does
    // nothing until the inventory screen exists.
    void closeInventoryComputer() override;
    void markInventoryNextLevel() override;
    void resetRecordToFind() override;
    std::string getRecordToFindName() const override;
    void concealFoundRareRecord() override;
    void playRareChimes() override;
    void onRareOverlayDone(Sprite* overlay) override;
    bool isGameReadyForTip() const override;

    // Screen switching.
    void showSplash() override;
    void returnToSplash() override;
    void startPlaying() override;
    void showCredits() override;
    void closeCredits() override;
    void showHighScores(bool fromGame) override;
    void closeHighScores() override;
    void showOptions() override;
    void closeOptions() override;
    void pauseGame() override;
    void resumeGame() override;
    void quitToMainMenu() override;
    void deleteAfterPass(std::shared_ptr<void> closed) override;
    void showInventoryDetails() override;
    void closeInventoryDetails() override;
    void deleteInventoryDetails() override;

    // Album covers. The request blocks the loop; the overlay's progress bar
    // is drawn by the frames the progress renders.
    void showLoadingCovers(const std::string& name, int prize, bool startLevel, ItemKeys itemKeys) override;
    void startLoadingProgress(int total) override;
    // The bar moves at the display's pace at most: a cover that fails at
    // once costs no frame.
    void advanceLoadingProgress() override;
    std::string customListId() override { return player.getInventory().getCustomListId(); }
    void rescanCoverCatalogue(const std::string& genre) override;
    // The window's close and the quit message end the game even while covers
    // load; the other messages wait for the loop.
    bool keepFetching() override;
    // The overlay turns into the dialog with Retry and Quit.
    void showWebServiceError();
    // Runs the failed request again, and then what its caller would have
    // done next.
    void retryLoadingCovers();
    bool testCustomListId(const std::string& listId) override;
    void openStorePage(const std::string& asin) override;
    bool coversRequested() const override { return coversWereRequested; }
    bool isWebServiceErrorShown() const { return errorDialog != nullptr; }

    // Game flow around the playing screen.
    void onShuffle() override;
    void showInventory(bool overlay, bool hideCheckButton, bool withTip) override;
    void startMiniGame(int kind) override;
    void endMemoryGame(int prize) override;
    void endModeThreeGame() override;
    // The game's next level after the level of singles.
    void showGame();
    // The next level (or the bonus round in its place); with dismissGuide
    // the guide stops speaking, unless he keeps his pages.
    void playGame(bool dismissGuide) override;
    void onNextLevel() override;
    void showAddAlbums() override;
    void closeAddAlbums() override;

    // Saved state.
    std::string getInventoryFilePath() const { return player.getInventoryFilePath(); }
    void saveInventory() { player.saveInventory(); }
    void loadInventory() { player.loadInventory(); }
    void saveProfiles() { player.saveProfiles(); }
    void loadProfiles() { player.loadProfiles(); }
    // The kept game starts anew for the chosen profile.
    void selectProfile(const std::string& name) override;
    void setMusicStyle(const std::string& style) { player.setMusicStyle(style); }
    void saveAudioSettings() override { player.saveAudioSettings(); }
    // Full screen or windowed, kept in the profile's inventory. The start-up
    // window keeps its mode: nothing happens before the main initialisation.
    void setWindowed(bool windowed) override;
    // It is logged at once, the player is told at the end of the idle pass
    // (one box for every save of the action that failed), and the game
    // goes on.
    void saveFailed(const std::string& message) override;
    // A chosen profile's mode, taken by the game window at once.
    void windowModeLoaded(bool windowed) override;

private:
    // What a covers request asked for, kept for Retry.
    struct CoversRequest {
        std::string name;
        int prize = 0;
        bool startLevel = false;
        ItemKeys itemKeys;
    };

    // Its title music fades and it hides.
    void leaveMainMenu();
    void dismissTheGuide();
    void passGuideClickToGame();
    void loadCovers(const CoversRequest& request);
    void fetchCovers(const CoversRequest& request);
    void continueAfterCovers(const CoversRequest& request);
    void showInventoryAfterCovers();
    void finishRetriedRequest(const CoversRequest& request);
    // Deleted at the end of the idle pass: it may be inside its own button.
    void closeErrorDialog();
    void startEngine();
    static void sayWhenSoundIsSilent();
    void createFpsLabel(BitmapFont* font);
    void installTimers();
    // The playing screen of the main game; null until the first game.
    ScreenStandard* gameScreen() const;
    // The level of singles' playing screen while it runs, else null.
    ScreenStandard* singlesLevel() const;
    // The playing screen in play: the level of singles' while there is
    // one, else the game's.
    ScreenStandard* playedGame() const;
    // The played game becomes current and shows.
    void switchToPlayedGame();
    // The level of singles goes once the pass is over (its own timer may be
    // running); its score goes back into the game, and so does a loss.
    void closeSinglesLevel();
    // The playing screen in play while it shows, else null.
    ScreenStandard* shownPlayedGame() const;
    // The current screen when it is a playing screen that runs (neither
    // paused nor held); else null.
    ScreenCover* runningGameScreen() const;
    bool frameRuns();
    // The time since the last tick (none before the first), which moves on
    // to now.
    float takeElapsedMs();
    void stepFrame();
    void stepInput();
    void pollTimers();
    void tellFailedSaves();

    // Whatever lives on the engine goes before it: members go in the
    // reverse order of this list.
    std::unique_ptr<Engine> engine;
    PlayerState player;
    std::unique_ptr<AWSClient> webClient;
    std::unique_ptr<ScreenDeck> screens;
    std::unique_ptr<Guide> guide;
    std::unique_ptr<Label> fpsLabel;
    std::unique_ptr<LoadingCoversOverlay> coversOverlay;
    std::unique_ptr<WebServiceErrorDialog> errorDialog;
    std::optional<CoversRequest> coversRequest;
    bool coversWereRequested = false;
    // When the last frame of the covers' progress was drawn.
    std::uint64_t lastProgressFrameUs = 0;
    bool leftHeld = false;
    bool rightHeld = false;
    int frameCounter = 0;
    std::uint32_t lastTick = 0;
    bool gameInitialised = false;
    // The last bonus round's prize, for the next level's set-up.
    int nextPrize = 0;
    // The inventory screen was shown over a running level.
    bool inventoryOverlay = false;
    // The messages of the saves that failed in this pass, not yet told.
    std::vector<std::string> failedSaves;
};
