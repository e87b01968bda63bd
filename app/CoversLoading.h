#pragma once

#include "app/ServiceWait.h"
#include "covers/CoversListener.h"
#include "shell/AlbumCovers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AWSClient;
class AWSException;
class Engine;
class FrameClock;
class GameFlowControl;
class LoadingCoversOverlay;
class MenuFlow;
class PlayerState;
class ScreenDeck;
class ScreenHost;
class WebServiceErrorDialog;

// The album covers as the game asks for them: each request downloads under
// the loading overlay over whatever screen is current, blocking the loop,
// and then the game goes on where the request leads (a level, the
// inventory screen). When the web service fails, the overlay turns into the
// error dialog, which takes all input until Retry runs the request again or
// Quit ends the game. It owns the overlay, the dialog, the last request
// (kept for Retry), whether a returning player's covers were requested, and
// what the player sees while any request to the service waits.
class CoversLoading final : public AlbumCovers, public CoversListener {
public:
    CoversLoading(Engine& engine, ScreenDeck& screens, AWSClient& webClient, PlayerState& player, FrameClock& clock,
        ScreenHost& host, MenuFlow& menus, GameFlowControl& gameFlow);
    ~CoversLoading() override;
    CoversLoading(const CoversLoading&) = delete;
    CoversLoading& operator=(const CoversLoading&) = delete;

    // A returning player's Play: his own list's covers when he named one,
    // then the rare records', after which the inventory screen shows.
    void requestPlayersCovers();

    // The request blocks the loop; the overlay's progress bar is drawn by
    // the frames the progress renders.
    void showLoadingCovers(const std::string& name, int prize, bool startLevel, ItemKeys itemKeys) override;
    bool coversRequested() const override { return coversWereRequested; }
    bool testCustomListId(const std::string& listId) override;
    void openStorePage(const std::string& asin) override;

    void startLoadingProgress(int total) override;
    // The bar moves at the display's pace at most: a cover that fails at
    // once costs no frame.
    void advanceLoadingProgress() override;
    std::string customListId() override;
    void rescanCoverCatalogue(const std::string& genre) override;
    // The window's close and the quit message end the game even while covers
    // load; the other messages wait for the loop.
    bool keepFetching() override;
    // A Play's fetches (the own list's, the rare records') share one wait.
    std::uint32_t waitStartMs() override;

    // The overlay turns into the dialog with Retry and Quit; it says what
    // failed when this computer kept the covers from being stored.
    void showWebServiceError(const AWSException& error);
    // Runs the failed request again, and then what its caller would have
    // done next.
    void retryLoadingCovers();
    bool isWebServiceErrorShown() const { return errorDialog != nullptr; }
    // While the error dialog is up, the left button is its: true then.
    bool takeMouseDown(int x, int y);
    bool takeMouseUp(int x, int y);

private:
    // What a covers request asked for, kept for Retry.
    struct CoversRequest {
        std::string name;
        int prize = 0;
        bool startLevel = false;
        ItemKeys itemKeys;
    };

    void loadCovers(const CoversRequest& request);
    void fetchCovers(const CoversRequest& request);
    void continueAfterCovers(const CoversRequest& request);
    void showInventoryAfterCovers();
    void finishRetriedRequest(const CoversRequest& request);
    // Deleted at the end of the idle pass: it may be inside its own button.
    void closeErrorDialog();

    Engine& engine;
    ScreenDeck& screens;
    AWSClient& webClient;
    PlayerState& player;
    FrameClock& clock;
    ScreenHost& host;
    MenuFlow& menus;
    GameFlowControl& gameFlow;
    std::unique_ptr<LoadingCoversOverlay> overlay;
    std::unique_ptr<WebServiceErrorDialog> errorDialog;
    ServiceWait serviceWait;
    std::optional<CoversRequest> coversRequest;
    bool coversWereRequested = false;
    // When the last frame of the covers' progress was drawn.
    std::uint64_t lastProgressFrameUs = 0;
};
