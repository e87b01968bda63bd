#include "app/Application.h"

#include "app/CoversLoading.h"
#include "app/DoubleClickFilter.h"
#include "app/FrameClock.h"
#include "app/GameFlowControl.h"
#include "app/ProfileControl.h"
#include "app/WindowProcedure.h"
#include "covers/AWSClient.h"
#include "covers/AWSException.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TSpecificFunctor.h"
#include "engine/Texture.h"
#include "engine/Utilities.h"
#include "engine/ui/Label.h"
#include "game/collection/ScreenInventory.h"
#include "game/collection/ScreenInventoryDetails.h"
#include "game/guide/Pindle.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenAddAlbums.h"
#include "menus/ScreenCredits.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenInternetTest.h"
#include "menus/ScreenInternetTestFailed.h"
#include "menus/ScreenLoading.h"
#include "menus/ScreenOptions.h"
#include "menus/ScreenSplash.h"
#include "platform/Audio.h"
#include "platform/EventPump.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SafeXml.h"
#include "shell/ScreenDeck.h"
#include "shell/ScreenRoles.h"

#include <tinyxml.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <iostream>
#include <new>
#include <stdexcept>

namespace {

constexpr int gameWidth = 1024;
constexpr int gameHeight = 768;
constexpr std::uint32_t connectionTestDelayMs = 1000;
constexpr std::uint32_t fpsInterval = 500;
constexpr std::uint32_t fpsColour = 0xFFFFFFFF;
constexpr int fpsZ = 10000;

std::uint32_t timerInterval(const char* key)
{
    return resources().getPropertyInterval(key);
}

// The numbers of the data are held to what the game can play before anything
// is shown: every timer interval, also those of timers started later (a level
// would stand still on one), then every property that has a range.
void checkDataNumbers()
{
    for (const std::string& key : resources().propertyNames("timer_"))
        resources().getPropertyInterval(key);
    resources().checkPropertyRanges();
}

bool attributeIs(const TiXmlElement& element, const char* name, const char* value)
{
    const char* attribute = element.Attribute(name);
    return attribute && std::strcmp(attribute, value) == 0;
}

std::string upperCase(std::string text)
{
    for (char& letter : text)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

}

// The game flow and the covers loading keep the deck, whose screens take
// their roles from them: the deck gets its roles once they are made.
Application::Application()
    : profiles(std::make_unique<ProfileControl>(getSaveFolder(), mainLog()))
{
    checkDataNumbers();
    webClient = std::make_unique<AWSClient>();
    platform::Random::seed(static_cast<std::uint32_t>(std::time(nullptr)));
    resources().setPropertyInt("recordsCreated", 0);
    if (propertyInt("enable_logging") == 1) {
        enableFlag(mainLog());
        enableFlag(traceLog());
    }
    mainLog().write("Constructing Application");
    startEngine();
    sayWhenSoundIsSilent();
    frameClock = std::make_unique<FrameClock>(*engine);
    screens = std::make_unique<ScreenDeck>(engine.get(), &player());
    gameFlow = std::make_unique<GameFlowControl>(*engine, *screens, player(), *frameClock, *this, *this);
    coversLoading = std::make_unique<CoversLoading>(*engine, *screens, *webClient, player(), *frameClock, *this,
        *this, *gameFlow);
    screens->setRoles(ScreenRoles(*this, *this, *gameFlow, *gameFlow, *this, *coversLoading, *profiles));
    doubleClicks = std::make_unique<DoubleClickFilter>(*engine, *screens);

    screens->switchTo<ScreenInternetTest>();
    engine->render();
    if (propertyInt("cheat_skipFauxIntro") == 1)
        initialiseGame();
    else
        runInternetTest();
}

Application::~Application() = default;

PlayerState& Application::player()
{
    return profiles->player();
}

const PlayerState& Application::player() const
{
    return profiles->player();
}

// The engine, the saves and the start-up window; a failure on the way takes
// the engine down again before it is reported.
void Application::startEngine()
{
    int result = resultFailed;
    try {
        engine.reset(new (std::nothrow) Engine());
        if (!engine)
            throw std::runtime_error("Unable to instantiate engine.");
        profiles->loadSavedState();
        engine->setWindowedFlag(true);
        engine->setSize(propertyInt("internetTest_width"), propertyInt("internetTest_height"));
        result = engine->createWindowAndDevice();
        if (result >= 0)
            result = engine->initialize();
    } catch (const std::runtime_error&) {
        engine.reset();
        throw;
    }
    if (result < 0)
        throw std::runtime_error("Cannot initialize engine: " + engine->getErrorText());
}

// Once, at the start: the sound output stays as it was found.
void Application::sayWhenSoundIsSilent()
{
    if (platform::audio::isSilent())
        std::cerr << "Vintra: No sound device was found; the game plays silently." << std::endl;
}

platform::Window* Application::getWindow() const
{
    return engine ? engine->getWindow() : nullptr;
}

// Whatever goes wrong counts as no connection: the failure screen offers
// to try again.
void Application::runInternetTest()
{
    bool connected = false;
    std::string failure;
    try {
        webClient->testConnection();
        engine->activateWindow();
        connected = true;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!connected) {
        mainLog().writeString("Connection test failed: " + failure);
        screens->remove<ScreenInternetTest>();
        screens->switchTo<ScreenInternetTestFailed>();
        return;
    }
    engine->activateWindow();
    engine->addTimer(connectionTestDelayMs, false, [this] { initialiseGame(); });
}

void Application::retryInternetTest()
{
    // Called by the failure screen's own button.
    screens->discard<ScreenInternetTestFailed>();
    screens->switchTo<ScreenInternetTest>();
    engine->activateWindow();
    engine->addTimer(connectionTestDelayMs, false, [this] { runInternetTest(); });
}

void Application::initialiseGame()
{
    engine->activateWindow();
    screens->remove<ScreenInternetTest>();
    screens->remove<ScreenInternetTestFailed>();
    recreatingWindow = true;
    engine->destroyWindow();
    engine->setSize(gameWidth, gameHeight);
    // The mode the player chose last time.
    engine->setWindowedFlag(player().getInventory().windowed);
    engine->recreateWindowAndDevice();
    engine->activateWindow();
    engine->initialize();
    try {
        // Drawn at once; current once the rest is ready.
        screens->get<ScreenLoading>();
        engine->render();
        player().applyAudioSettings();
        preloadAssets();
        createFpsLabel(engine->addFontByKey("font_default"));
        installTimers();
        guide = std::make_unique<Pindle>(*this, engine.get(), &player());
        screens->switchTo<ScreenLoading>();
    } catch (const std::runtime_error& error) {
        // The engine stays: this may run inside its own timer poll. The
        // entry point takes the window down before it shows the message.
        engine->setErrorText(error.what());
        throw;
    }
    profiles->useGameWindow(*engine);
}

void Application::preloadAssets()
{
    TiXmlDocument document;
    if (!platform::loadXmlFile(document, platform::resolvePath("data\\assets.xml")))
        return;
    const TiXmlElement* root = document.FirstChildElement("assets");
    if (!root)
        return;
    for (const TiXmlElement* asset = root->FirstChildElement(); asset; asset = asset->NextSiblingElement()) {
        const char* name = asset->Attribute("name");
        if (!name || !asset->Attribute("value") || !asset->Attribute("type"))
            throw std::runtime_error(std::string("Unable to preload asset: ") + (name ? name : "")
                + ". Most likely a required parameter is missing.");
        if (attributeIs(*asset, "type", "image") && attributeIs(*asset, "preload", "true"))
            preloadImage(name);
    }
}

void Application::preloadImage(const std::string& key)
{
    Sprite* sprite = engine->addSpriteByKey(key, false, false);
    Texture::keepLoaded(sprite->getTexture().getShareKey());
    engine->removeSprite(sprite);
}

void Application::quit()
{
    shutdown();
    platform::EventPump::postQuit();
}

void Application::shutdown()
{
    if (engine)
        engine->destroyWindow();
}

void Application::createFpsLabel(BitmapFont* font)
{
    fpsLabel = std::make_unique<Label>(engine.get(), font, fpsColour);
    fpsLabel->setPosition(propertyFloat("fps_x"), propertyFloat("fps_y"));
    fpsLabel->setZ(fpsZ);
    if (resources().getProperty("showFPS") != "true")
        fpsLabel->hide();
}

// The newest timer is polled first, so the order decides which of those due
// together runs first.
void Application::installTimers()
{
    const auto add = [this](std::uint32_t interval, void (Application::*callback)(int)) {
        engine->addObjectTimer(interval, true, std::make_unique<TSpecificFunctor<Application>>(this, callback), 0);
    };
    add(timerInterval("timer_recordMove_ms"), &Application::onRecordMoveTimer);
    add(timerInterval("timer_levelEnd_ms"), &Application::onLevelEndTimer);
    add(timerInterval("timer_slideSprites_ms"), &Application::onSlideTimer);
    add(timerInterval("timer_scoreDisplayInc_ms"), &Application::onScoreDisplayTimer);
    add(fpsInterval, &Application::updateFpsLabel);
    add(timerInterval("timer_incrementAnimations_ms"), &Application::onAnimationTimer);
    Engine* marqueeEngine = engine.get();
    engine->addTimer(timerInterval("timer_incrementMarquees_ms"), true, [marqueeEngine] {
        marqueeEngine->tickMarquees();
    });
    add(timerInterval("timer_spinRecords_ms"), &Application::onSpinRecordsTimer);
    add(timerInterval("timer_rotateRecords_ms"), &Application::onRotateRecordsTimer);
}

int Application::idle()
{
    int result = 0;
    try {
        traceLog().write("Started Idle Loop");
        stepFrame();
        stepInput();
        traceLog().write("Checking Timers");
        pollTimers();
        // Screens closed by their own buttons go once nothing of theirs runs
        // any more, before they would be drawn once more.
        screens->deleteDiscarded();
        traceLog().write("Rendering");
        result = engine->render();
    } catch (const AWSException& error) {
        mainLog().write("EXCEPTION THROWN!!!");
        mainLog().write(error.what());
        coversLoading->showWebServiceError(error);
    }
    screens->deleteDiscarded();
    profiles->tellFailures(getWindow());
    ++frameCounter;
    traceLog().write("Finished Idle Loop");
    return result;
}

// With a playing screen the frame runs unless the one in play, or the
// memory round over it, is paused. Without one it runs while the window
// can draw; while it cannot, the timers are pushed back by the time that
// was not run.
bool Application::frameRuns()
{
    if (gameFlow->playedGame())
        return !gameFlow->isGamePaused();
    if (engine->isDeviceReady())
        return true;
    frameClock->reset();
    return false;
}

void Application::stepFrame()
{
    if (!frameRuns())
        return;
    const float elapsed = frameClock->takeElapsedMs();
    if (Screen* current = screens->getCurrent())
        current->update(elapsed);
    engine->stepTimedSlides(elapsed);
}

void Application::stepInput()
{
    if (!engine->isDeviceReady()) {
        const Screen* game = gameFlow->playedGame();
        if (game && screens->getCurrent() == game && propertyInt("cheat_ignoreLossOfFocus") == 0)
            gameFlow->pauseGame();
        return;
    }
    engine->updateInput();
    if (engine->isMouseButtonDown(0) && !leftHeld)
        onMouseDown();
    if (engine->isMouseButtonUp(0) && leftHeld)
        onMouseUp();
    if (engine->isMouseButtonDown(1) && !rightHeld)
        onRightButtonDown();
    if (engine->isMouseButtonUp(1) && rightHeld)
        onRightButtonUp();
}

void Application::pollTimers()
{
    if (!frameRuns())
        return;
    if (engine->updateTimers() < 0)
        throw std::runtime_error("An error occurred while checking timers.");
}

// The playing screen in play moves its records, checks for the level's end,
// counts its score up and spins and rotates its records on these ticks;
// until it exists, and while it is hidden, they find nothing to do.
void Application::onRecordMoveTimer(int)
{
    if (ScreenCover* game = gameFlow->runningGameScreen())
        game->updateRecords();
}

void Application::onLevelEndTimer(int)
{
    if (ScreenStandard* game = gameFlow->shownPlayedGame())
        game->checkLevelEnd();
}

void Application::onScoreDisplayTimer(int)
{
    Screen* current = screens->getCurrent();
    if (current && current->isGameScreen() && !current->isPaused())
        static_cast<ScreenCover*>(current)->tickScore();
}

void Application::onSpinRecordsTimer(int)
{
    if (ScreenStandard* game = gameFlow->shownPlayedGame())
        game->spinRecords();
}

void Application::onRotateRecordsTimer(int)
{
    if (ScreenStandard* game = gameFlow->shownPlayedGame())
        game->rotateRecords();
}

void Application::onSlideTimer(int)
{
    if (!frameRuns())
        return;
    if (Screen* current = screens->getCurrent())
        current->stepEngineEffects();
}

// Counts the frames of the last half second.
void Application::updateFpsLabel(int)
{
    fpsLabel->setText("FPS: " + std::to_string(frameCounter));
    frameCounter = 0;
}

void Application::onAnimationTimer(int)
{
    engine->animateSprites();
}

void Application::onMouseMove(int x, int y)
{
    engine->setMousePosition(x, y);
    if (coversLoading->isWebServiceErrorShown())
        return;
    if (Screen* current = screens->getCurrent())
        current->onMouseMove(x, y);
}

bool Application::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    leftHeld = true;
    if (doubleClicks->dropsPress())
        return true;
    if (coversLoading->takeMouseDown(mouse.x, mouse.y))
        return true;
    if (guide && guide->onMouseDown(mouse.x, mouse.y)) {
        gameFlow->passGuideClickToGame();
        return true;
    }
    Screen* current = screens->getCurrent();
    return current && current->onMouseDown();
}

void Application::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    leftHeld = false;
    if (doubleClicks->dropsRelease())
        return;
    if (coversLoading->takeMouseUp(mouse.x, mouse.y))
        return;
    if (Screen* current = screens->getCurrent())
        current->onMouseUp();
    if (guide && guide->onMouseUp(mouse.x, mouse.y))
        doubleClicks->noteGuidePageTurned();
}

void Application::onRightButtonDown()
{
    if (rightHeld)
        return;
    rightHeld = true;
    if (coversLoading->isWebServiceErrorShown())
        return;
    if (Screen* current = screens->getCurrent())
        current->onRightButtonDown();
}

void Application::onRightButtonUp()
{
    rightHeld = false;
    if (coversLoading->isWebServiceErrorShown())
        return;
    if (Screen* current = screens->getCurrent())
        current->onRightButtonUp();
}

int Application::onKey(int code)
{
    if (coversLoading->isWebServiceErrorShown())
        return 0;
    if ((code == 'F' || code == 'f') && fpsLabel && propertyInt("cheat_allowFPSDisplay") != 0) {
        if (fpsLabel->isVisible())
            fpsLabel->hide();
        else
            fpsLabel->show();
    }
    if ((code == 'W' || code == 'w') && propertyInt("cheat_keys") != 0)
        engine->setWindowed(!engine->isWindowed());
    Screen* current = screens->getCurrent();
    return current ? current->onKey(code) : 0;
}

void Application::nextGuidePage()
{
    guide->nextPage();
}

void Application::releaseCurrentScreenHold()
{
    if (Screen* current = screens->getCurrent())
        current->setHeld(false);
}

std::string Application::guidePlace(bool lesson) const
{
    const Screen* current = screens->getCurrent();
    if (current)
        return current->guidePlace(lesson);
    return lesson ? Screen::lessonGuidePlace : Screen::defaultGuidePlace;
}

void Application::deleteAfterPass(std::shared_ptr<void> closed)
{
    screens->discardObject(std::move(closed));
}

void Application::showSplash()
{
    screens->switchTo<ScreenSplash>();
}

// The loading screen is not shown again: its full-screen pictures go with it.
void Application::returnToSplash()
{
    const bool loadingShown = screens->find<ScreenLoading>() != nullptr;
    showSplash();
    if (loadingShown)
        screens->discard<ScreenLoading>();
}

// A returning player first gets the covers (his own list's, then the rare
// records') and the inventory screen, from which the next level starts; a
// first-time player goes straight into the first level.
void Application::startPlaying()
{
    if (upperCase(getCurrentProfileName()) == "DIALOGTEST") {
        if (guide)
            guide->queueAllMessages();
        return;
    }
    if (!player().getInventory().flags["playedBefore"]) {
        gameFlow->startFirstGame();
        return;
    }
    coversLoading->requestPlayersCovers();
    gameFlow->leaveMainMenu();
}

bool Application::selectProfile(const std::string& name)
{
    if (!profiles->selectProfile(name))
        return false;
    gameFlow->startAnew();
    return true;
}

void Application::showCredits()
{
    if (ScreenSplash* splash = screens->find<ScreenSplash>())
        splash->hide();
    screens->switchTo<ScreenCredits>();
}

// Called by the credits' own back button.
void Application::closeCredits()
{
    screens->discard<ScreenCredits>();
    // He may have been standing on the liner notes, between their pictures:
    // he goes, and comes back in front of every screen.
    if (guide) {
        guide->hide();
        guide->setZ(propertyInt("z_pindle"));
    }
}

// A finished game hands its player, score and level to the table once, and
// its score goes to 0: from its end, or from the main menu when the player
// left the game over for the menu. Otherwise the table is only looked at,
// with the score so far of a kept game beside it.
void Application::showHighScores(bool fromGame)
{
    if (Screen* current = screens->getCurrent())
        current->hide();
    // A game lost in the level of singles ends there.
    gameFlow->closeSinglesLevel();
    ScreenStandard* game = gameFlow->gameScreen();
    if (!screens->find<ScreenHighScores>() && game) {
        const bool finished = fromGame || (game->isGameOver() && game->getScore() != 0);
        if (finished || !game->isGameOver())
            screens->get<ScreenHighScores>(getCurrentProfileName(), game->getScore(), game->getLevel(), finished);
        if (finished)
            game->setScore(0);
    }
    screens->switchTo<ScreenHighScores>(std::string(), 0, 0, false);
}

void Application::closeHighScores()
{
    screens->discard<ScreenHighScores>();
}

void Application::showOptions()
{
    screens->openOver<ScreenOptions>();
}

void Application::closeOptions()
{
    screens->closeOver<ScreenOptions>();
}

// The page downloads its covers while the screen is current already, so a
// page built after a Retry can be used at once.
void Application::showInventoryDetails()
{
    ScreenInventoryDetails& details = screens->switchTo<ScreenInventoryDetails>();
    if (guide) {
        guide->clearQueue();
        guide->nextPage();
    }
    if (ScreenStandard* game = gameFlow->playedGame())
        game->hideScoreCard();
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->fadeOut();
    details.fadeIn();
    details.reload();
}

void Application::closeInventoryDetails()
{
    if (ScreenInventoryDetails* details = screens->find<ScreenInventoryDetails>())
        details->fadeOut();
    if (screens->find<ScreenInventory>())
        screens->switchTo<ScreenInventory>().fadeIn();
}

void Application::deleteInventoryDetails()
{
    screens->discard<ScreenInventoryDetails>();
}

// Each opening makes the screen anew, over the inventory screen.
void Application::showAddAlbums()
{
    screens->openOver<ScreenAddAlbums>();
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->disableButtons();
}

void Application::closeAddAlbums()
{
    screens->closeOver<ScreenAddAlbums>();
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->enableButtons();
}

void Application::closeInventoryComputer()
{
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->deleteComputer();
}
