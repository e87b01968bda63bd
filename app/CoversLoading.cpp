#include "app/CoversLoading.h"

#include "app/FrameClock.h"
#include "app/GameFlowControl.h"
#include "covers/AWSClient.h"
#include "covers/AWSException.h"
#include "covers/RequestWaitScope.h"
#include "covers/SoapReply.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "game/collection/ScreenInventory.h"
#include "game/collection/ScreenInventoryDetails.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenSplash.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "shell/Guide.h"
#include "shell/LoadingCoversOverlay.h"
#include "shell/MenuFlow.h"
#include "shell/ScreenDeck.h"
#include "shell/ScreenHost.h"
#include "shell/WebServiceErrorDialog.h"
#include "state/PlayerState.h"

namespace {

// A display's refresh interval: the progress draws no more often.
constexpr std::uint64_t progressFrameIntervalUs = 1000000 / 60;

// What the dialog says when this computer kept the covers from being
// stored: the system's reason, its paths from the save folder on (shorter,
// so the lines break at their blanks), in the fonts' code page.
std::string localFailureText(const std::string& failure)
{
    std::string reason = failure;
    replaceAll(reason, getSaveFolder(), "");
    std::string text = resources().getString("coversNotStored");
    replaceAll(text, "VAR1", platform::toWindows1252(reason, platform::Unmappable::blank));
    return text;
}

}

CoversLoading::CoversLoading(Engine& engine, ScreenDeck& screens, AWSClient& webClient, PlayerState& player,
    FrameClock& clock, ScreenHost& host, MenuFlow& menus, GameFlowControl& gameFlow)
    : engine(engine)
    , screens(screens)
    , webClient(webClient)
    , player(player)
    , clock(clock)
    , host(host)
    , menus(menus)
    , gameFlow(gameFlow)
    , overlay(std::make_unique<LoadingCoversOverlay>(&engine))
    , serviceWait(engine)
{
    webClient.listenToWaits(&serviceWait);
}

CoversLoading::~CoversLoading()
{
    webClient.listenToWaits(nullptr);
}

// Both fetches are one wait of the player's, with one time limit.
void CoversLoading::requestPlayersCovers()
{
    const RequestWaitScope playersWait(&serviceWait);
    if (!player.getInventory().getCustomListId().empty())
        showLoadingCovers("custom", 0, false, std::nullopt);
    showLoadingCovers("rare", 0, false, std::nullopt);
    coversWereRequested = true;
}

void CoversLoading::showLoadingCovers(const std::string& name, int prize, bool startLevel, ItemKeys itemKeys)
{
    coversRequest = CoversRequest{name, prize, startLevel, std::move(itemKeys)};
    overlay->show();
    clock.reset();
    // A copy: whatever follows the covers may make a request of its own.
    const CoversRequest request = *coversRequest;
    loadCovers(request);
}

// A "custom" request is always followed at once by a "rare" one, which
// keeps the overlay up.
void CoversLoading::loadCovers(const CoversRequest& request)
{
    engine.render();
    lastProgressFrameUs = platform::Clock::microseconds();
    {
        const RequestWaitScope playersWait(&serviceWait);
        fetchCovers(request);
    }
    const bool ownList = request.name == "custom";
    if (!ownList) {
        overlay->fadeAway();
        if (Guide* guide = host.getPindle())
            guide->comeBack();
    }
    clock.restart();
    ScreenStandard* game = gameFlow.playedGame();
    if (!ownList && game)
        game->resume();
    continueAfterCovers(request);
}

void CoversLoading::fetchCovers(const CoversRequest& request)
{
    if (propertyInt("cheat_offlineDemo") != 0)
        return;
    if (request.itemKeys)
        webClient.downloadCovers(*request.itemKeys, *this);
    else
        webClient.loadGenre(request.name, *this);
}

void CoversLoading::continueAfterCovers(const CoversRequest& request)
{
    if (request.itemKeys)
        return;
    if (request.startLevel) {
        if (ScreenStandard* game = gameFlow.playedGame())
            game->startLevel(request.prize);
    } else if (request.name != "custom") {
        showInventoryAfterCovers();
    }
}

// The record to look for is picked only when the inventory screen came up;
// a tip is offered in any case.
void CoversLoading::showInventoryAfterCovers()
{
    gameFlow.showInventory(false, false, false);
    ScreenInventory* inventory = screens.find<ScreenInventory>();
    if (!inventory)
        return;
    if (screens.getCurrent() == inventory) {
        inventory->showRecordToFind();
        inventory->pickRecordToFind();
    }
    inventory->showTip();
}

void CoversLoading::startLoadingProgress(int total)
{
    overlay->startProgress(total);
}

// The loop is blocked by the request: these frames are the only drawing.
// A frame waits for the display's refresh, so one is drawn only once a
// refresh interval has passed since the last.
void CoversLoading::advanceLoadingProgress()
{
    if (!overlay->advanceProgress())
        return;
    if (platform::Clock::microseconds() - lastProgressFrameUs < progressFrameIntervalUs)
        return;
    engine.render();
    lastProgressFrameUs = platform::Clock::microseconds();
}

std::string CoversLoading::customListId()
{
    return player.getInventory().getCustomListId();
}

bool CoversLoading::keepFetching()
{
    return !serviceWait.endRequested();
}

std::uint32_t CoversLoading::waitStartMs()
{
    return serviceWait.startMs();
}

void CoversLoading::rescanCoverCatalogue(const std::string& genre)
{
    CoverCatalogue::instance().rescan(genre);
}

void CoversLoading::showWebServiceError(const AWSException& error)
{
    if (error.localFailure().empty())
        overlay->showError();
    else
        overlay->showLocalError(localFailureText(error.localFailure()));
    closeErrorDialog();
    errorDialog = std::make_unique<WebServiceErrorDialog>(&engine, overlay->textZ() + 1,
        [this] { retryLoadingCovers(); }, [this] { menus.quit(); });
    engine.render();
}

void CoversLoading::closeErrorDialog()
{
    if (errorDialog)
        host.deleteAfterPass(std::move(errorDialog));
}

bool CoversLoading::takeMouseDown(int x, int y)
{
    if (!errorDialog)
        return false;
    errorDialog->onMouseDown(x, y);
    return true;
}

bool CoversLoading::takeMouseUp(int x, int y)
{
    if (!errorDialog)
        return false;
    errorDialog->onMouseUp(x, y);
    return true;
}

// The overlay is made anew by the request; a request started from the main
// menu or the high-score table (a returning player's first covers) also
// finishes what Play, or Play again, began.
void CoversLoading::retryLoadingCovers()
{
    closeErrorDialog();
    if (!coversRequest) {
        overlay->fadeAway();
        return;
    }
    const Screen* current = screens.getCurrent();
    const bool fromMainMenu = current && current == screens.find<ScreenSplash>();
    const bool fromHighScores = current && current == screens.find<ScreenHighScores>();
    const CoversRequest request = *coversRequest;
    {
        const RequestWaitScope playersWait(&serviceWait);
        showLoadingCovers(request.name, request.prize, request.startLevel, request.itemKeys);
        finishRetriedRequest(request);
    }
    if (fromMainMenu || fromHighScores) {
        coversWereRequested = true;
        gameFlow.leaveMainMenu();
    }
    if (fromHighScores)
        menus.closeHighScores();
}

// What the request's caller goes on with once the covers are there: the
// rare records follow the player's own list, a details page is built from
// its covers. A level or the inventory screen follows from the request
// itself.
void CoversLoading::finishRetriedRequest(const CoversRequest& request)
{
    if (request.itemKeys) {
        if (ScreenInventoryDetails* details = screens.find<ScreenInventoryDetails>())
            details->buildPage();
    } else if (request.name == "custom") {
        showLoadingCovers("rare", 0, false, std::nullopt);
    }
}

bool CoversLoading::testCustomListId(const std::string& listId)
{
    std::unique_ptr<SoapReply> reply;
    try {
        reply = webClient.listLookup(listId);
    } catch (...) {
        throw AWSException("Error while testing custom list ID");
    }
    try {
        return webClient.getListItem(*reply, 0) != nullptr;
    } catch (...) {
        return false;
    }
}

// The address is looked up before the window goes down: when the service
// cannot tell it, the player stays in the game, and the failure is logged
// instead of ending the game.
void CoversLoading::openStorePage(const std::string& asin)
{
    std::string url;
    try {
        url = webClient.getDetailPageUrl(asin);
    } catch (const std::exception& error) {
        mainLog().writeString("No store page for " + asin + ": " + error.what());
        return;
    } catch (...) {
        mainLog().writeString("No store page for " + asin + ": unknown error");
        return;
    }
    engine.minimizeWindow();
    if (platform::Browser::open(url))
        mainLog().writeString("Asked the desktop to open the store page " + url);
    else
        mainLog().writeString("The desktop could not be asked to open the store page " + url);
}
