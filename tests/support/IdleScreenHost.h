/*
 * A do-nothing implementation of every host interface the screens talk to, so a screen or the
 * guide can be built in a test without the application. Every void operation is empty, every query
 * answers no, empty or null, and a test derives from it and overrides only the calls it records or
 * needs to answer differently. Two calls do more than nothing: selectProfile reports success, and
 * guidePlace hands back the screen's own guide positions, so screens that place the guide still
 * get the real coordinates.
 */
#pragma once

#include "shell/AlbumCovers.h"
#include "shell/CollectionFlow.h"
#include "shell/GameFlow.h"
#include "shell/GuideHost.h"
#include "shell/MenuFlow.h"
#include "shell/PlayerSettings.h"
#include "shell/PlayingHost.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"

#include <memory>
#include <string>

// A host that plays every role of the application and whose every operation
// does nothing: tests that need a screen or the guide without the whole
// application derive from it and override what they watch.
class IdleScreenHost : public ScreenHost,
                       public MenuFlow,
                       public GameFlow,
                       public PlayingHost,
                       public CollectionFlow,
                       public AlbumCovers,
                       public PlayerSettings,
                       public GuideHost {
public:
    void showSplash() override {}
    void returnToSplash() override {}
    void retryInternetTest() override {}
    void startPlaying() override {}
    void showCredits() override {}
    void closeCredits() override {}
    void showHighScores(bool) override {}
    void closeHighScores() override {}
    void showOptions() override {}
    void closeOptions() override {}
    void setWindowed(bool) override {}
    void saveAudioSettings() override {}
    void pauseGame() override {}
    void resumeGame() override {}
    void quitToMainMenu() override {}
    void onShuffle() override {}
    void showInventory(bool, bool, bool) override {}
    void startMiniGame(int) override {}
    void endMemoryGame(int) override {}
    void endModeThreeGame() override {}
    void resetFrameClock() override {}
    // No covers are ever requested, so screens that wait for them take the path without covers.
    bool coversRequested() const override { return false; }
    std::string getRecordToFindName() const override { return {}; }
    void onNextLevel() override {}
    void playGame(bool) override {}
    void showInventoryDetails() override {}
    void showAddAlbums() override {}
    void closeAddAlbums() override {}
    void closeInventoryComputer() override {}
    void markInventoryNextLevel() override {}
    void resetRecordToFind() override {}
    void concealFoundRareRecord() override {}
    void playRareChimes() override {}
    void onRareOverlayDone(Sprite*) override {}
    bool isGameReadyForTip() const override { return false; }
    void quit() override {}
    // Reports success, so a screen that selects a profile carries on as after a real selection.
    bool selectProfile(const std::string&) override { return true; }
    void nextGuidePage() override {}
    void releaseCurrentScreenHold() override {}
    // No guide is present; callers that use the guide must handle null or be given an override.
    Guide* getPindle() const override { return nullptr; }
    std::string guidePlace(bool lesson) const override
    {
        // Returns the real place constants, so guide positioning in tests matches the screens'
        // own.
        return lesson ? Screen::lessonGuidePlace : Screen::defaultGuidePlace;
    }
    // The argument is released when the call returns, so an object passed here as its last owner
    // is destroyed at once instead of after a pass.
    void deleteAfterPass(std::shared_ptr<void>) override {}
    void showLoadingCovers(const std::string&, int, bool, ItemKeys) override {}
    bool testCustomListId(const std::string&) override { return false; }
    void openStorePage(const std::string&) override {}
    void closeInventoryDetails() override {}
    void deleteInventoryDetails() override {}
};
