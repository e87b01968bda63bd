#include "app/Application.h"

#include "app/MessagePump.h"
#include "app/WindowProcedure.h"
#include "covers/AWSClient.h"
#include "covers/AWSException.h"
#include "covers/SoapReply.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TSpecificFunctor.h"
#include "engine/Texture.h"
#include "engine/Utilities.h"
#include "engine/ui/Label.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/guide/Pindle.h"
#include "game/collection/RareRecordsDisplay.h"
#include "game/collection/ScreenInventory.h"
#include "game/collection/ScreenInventoryDetails.h"
#include "game/play/ScreenMemory.h"
#include "game/play/ScreenStandard.h"
#include "menus/ScreenAddAlbums.h"
#include "menus/ScreenCredits.h"
#include "menus/ScreenHighScores.h"
#include "menus/ScreenInGameMenu.h"
#include "menus/ScreenInternetTest.h"
#include "menus/ScreenInternetTestFailed.h"
#include "menus/ScreenLoading.h"
#include "menus/ScreenOptions.h"
#include "menus/ScreenSplash.h"
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/ErrorDialog.h"
#include "platform/EventPump.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SafeXml.h"
#include "shell/LoadingCoversOverlay.h"
#include "shell/ScreenDeck.h"
#include "shell/WebServiceErrorDialog.h"

#include <tinyxml.h>

#include <algorithm>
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
// A display's refresh interval: the progress draws no more often.
constexpr std::uint64_t progressFrameIntervalUs = 1000000 / 60;

std::uint32_t timerInterval(const char* key)
{
    return resources().getPropertyInterval(key);
}

bool attributeIs(const TiXmlElement& element, const char* name, const char* value)
{
    const char* attribute = element.Attribute(name);
    return attribute && std::strcmp(attribute, value) == 0;
}

// A log line is one line of the file.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string upperCase(std::string text)
{
    for (char& letter : text)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

}

Application::Application()
    : player(getSaveFolder(), mainLog())
{
    player.reportSaveFailuresTo(this);
    player.applyWindowModeWith(this);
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
    screens = std::make_unique<ScreenDeck>(this, engine.get(), &player);
    coversOverlay = std::make_unique<LoadingCoversOverlay>(engine.get());

    screens->switchTo<ScreenInternetTest>();
    engine->render();
    if (propertyInt("cheat_skipFauxIntro") == 1)
        initialiseGame();
    else
        runInternetTest();
}

Application::~Application() = default;

// The engine, the saves and the start-up window; a failure on the way takes
// the engine down again before it is reported.
void Application::startEngine()
{
    int result = resultFailed;
    try {
        engine.reset(new (std::nothrow) Engine());
        if (!engine)
            throw std::runtime_error("Unable to instantiate engine.");
        loadProfiles();
        loadInventory();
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
    engine->setWindowedFlag(player.getInventory().windowed);
    engine->recreateWindowAndDevice();
    engine->activateWindow();
    engine->initialize();
    try {
        // Drawn at once; current once the rest is ready.
        screens->get<ScreenLoading>();
        engine->render();
        applyAudioSettings();
        preloadAssets();
        createFpsLabel(engine->addFontByKey("font_default"));
        installTimers();
        guide = std::make_unique<Pindle>(this, engine.get(), &player);
        screens->switchTo<ScreenLoading>();
    } catch (const std::runtime_error& error) {
        // The engine stays: this may run inside its own timer poll. The
        // entry point takes the window down before it shows the message.
        engine->setErrorText(error.what());
        throw;
    }
    gameInitialised = true;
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
    // Every interval of the data, also those of timers started later, is
    // checked before the first timer runs: a level would stand still on one.
    for (const std::string& key : resources().propertyNames("timer_"))
        resources().getPropertyInterval(key);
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
        showWebServiceError();
    }
    screens->deleteDiscarded();
    tellFailedSaves();
    ++frameCounter;
    traceLog().write("Finished Idle Loop");
    return result;
}

// With a playing screen the frame runs unless the one in play, or the
// memory round over it, is paused (resuming pushes the timers back: the
// round's turning covers wait). Without one it runs while the window can
// draw; while it cannot, the timers are pushed back by the time that was
// not run.
bool Application::frameRuns()
{
    if (Screen* game = playedGame()) {
        const Screen* round = screens->find<ScreenMemory>();
        return !game->isPaused() && !(round && round->isPaused());
    }
    if (engine->isDeviceReady())
        return true;
    resetFrameClock();
    return false;
}

void Application::stepFrame()
{
    if (!frameRuns())
        return;
    const float elapsed = takeElapsedMs();
    if (Screen* current = screens->getCurrent())
        current->update(elapsed);
    engine->stepTimedSlides(elapsed);
}

void Application::stepInput()
{
    if (!engine->isDeviceReady()) {
        Screen* game = playedGame();
        if (game && screens->getCurrent() == game && propertyInt("cheat_ignoreLossOfFocus") == 0)
            pauseGame();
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

void Application::resetFrameClock()
{
    engine->delayTimers(takeElapsedMs());
}

float Application::takeElapsedMs()
{
    const std::uint32_t now = platform::Clock::tickCount();
    if (lastTick == 0)
        lastTick = now;
    const auto elapsed = static_cast<float>(now - lastTick);
    lastTick = now;
    return elapsed;
}

ScreenStandard* Application::gameScreen() const
{
    return screens->find<ScreenStandard>();
}

ScreenStandard* Application::singlesLevel() const
{
    return screens->findSecond<ScreenStandard>();
}

ScreenStandard* Application::playedGame() const
{
    ScreenStandard* singles = singlesLevel();
    return singles ? singles : gameScreen();
}

void Application::switchToPlayedGame()
{
    if (singlesLevel())
        screens->switchToSecond<ScreenStandard>();
    else
        screens->switchTo<ScreenStandard>();
}

ScreenStandard* Application::shownPlayedGame() const
{
    ScreenStandard* game = playedGame();
    return game && game->isShown() ? game : nullptr;
}

ScreenCover* Application::runningGameScreen() const
{
    Screen* current = screens->getCurrent();
    if (!current || !current->isGameScreen() || current->isPaused() || current->isHeld())
        return nullptr;
    return static_cast<ScreenCover*>(current);
}

// The playing screen in play moves its records, checks for the level's end,
// counts its score up and spins and rotates its records on these ticks;
// until it exists, and while it is hidden, they find nothing to do.
void Application::onRecordMoveTimer(int)
{
    if (ScreenCover* game = runningGameScreen())
        game->updateRecords();
}

void Application::onLevelEndTimer(int)
{
    if (ScreenStandard* game = shownPlayedGame())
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
    if (ScreenStandard* game = shownPlayedGame())
        game->spinRecords();
}

void Application::onRotateRecordsTimer(int)
{
    if (ScreenStandard* game = shownPlayedGame())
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
    if (errorDialog)
        return;
    if (Screen* current = screens->getCurrent())
        current->onMouseMove(x, y);
}

bool Application::onMouseDown()
{
    const platform::Point mouse = engine->getMousePosition();
    leftHeld = true;
    if (errorDialog) {
        errorDialog->onMouseDown(mouse.x, mouse.y);
        return true;
    }
    if (guide && guide->onMouseDown(mouse.x, mouse.y)) {
        passGuideClickToGame();
        return true;
    }
    Screen* current = screens->getCurrent();
    return current && current->onMouseDown();
}

// Once the player has left a game for the main menu, a press on the
// guide's OK button over that game reaches it as well.
void Application::passGuideClickToGame()
{
    ScreenStandard* game = playedGame();
    if (!game || screens->getCurrent() != game || !game->passesGuideClick())
        return;
    game->setHeld(false);
    game->onMouseDown();
}

void Application::onMouseUp()
{
    const platform::Point mouse = engine->getMousePosition();
    leftHeld = false;
    if (errorDialog) {
        errorDialog->onMouseUp(mouse.x, mouse.y);
        return;
    }
    if (Screen* current = screens->getCurrent())
        current->onMouseUp();
    if (guide)
        guide->onMouseUp(mouse.x, mouse.y);
}

void Application::onRightButtonDown()
{
    if (rightHeld)
        return;
    rightHeld = true;
    if (errorDialog)
        return;
    if (Screen* current = screens->getCurrent())
        current->onRightButtonDown();
}

void Application::onRightButtonUp()
{
    rightHeld = false;
    if (errorDialog)
        return;
    if (Screen* current = screens->getCurrent())
        current->onRightButtonUp();
}

int Application::onKey(int code)
{
    if (errorDialog)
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

void Application::closeInventoryComputer()
{
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->deleteComputer();
}

void Application::markInventoryNextLevel()
{
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->skipNextTip();
}

void Application::resetRecordToFind()
{
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->resetRecordToFind();
}

std::string Application::getRecordToFindName() const
{
    const ScreenInventory* inventory = screens->find<ScreenInventory>();
    return inventory ? inventory->recordToFindName() : "";
}

void Application::concealFoundRareRecord()
{
    const ScreenInventory* inventory = screens->find<ScreenInventory>();
    if (RareRecordsDisplay* shelf = inventory ? inventory->getRareRecordsDisplay() : nullptr)
        shelf->concealFound();
}

void Application::playRareChimes()
{
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->playRareChimes();
}

void Application::onRareOverlayDone(Sprite* overlay)
{
    engine->removeSprite(overlay);
    if (ScreenStandard* game = playedGame())
        game->resumeAfterRareCatch();
}

bool Application::isGameReadyForTip() const
{
    ScreenStandard* game = playedGame();
    return !game || screens->getCurrent() != game || game->isReadyForTip();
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

// The profile DIALOGTEST only has the guide say every text he has, for
// review. A returning player first gets the covers (his own list's, then
// the rare records') and the inventory screen, from which the next level
// starts; a first-time player goes straight into the first level.
void Application::startPlaying()
{
    if (upperCase(getCurrentProfileName()) == "DIALOGTEST") {
        if (guide)
            guide->queueAllMessages();
        return;
    }
    Inventory& inventory = player.getInventory();
    if (inventory.flags["playedBefore"]) {
        if (!inventory.getCustomListId().empty())
            showLoadingCovers("custom", 0, false, std::nullopt);
        showLoadingCovers("rare", 0, false, std::nullopt);
        coversWereRequested = true;
        leaveMainMenu();
        return;
    }
    leaveMainMenu();
    // Saved with the inventory's next save.
    inventory.flags["playedBefore"] = true;
    ScreenStandard& game = screens->switchTo<ScreenStandard>();
    const int prize = nextPrize;
    game.fadeInWith([&game, prize] { game.resetForLevel(prize); });
}

void Application::leaveMainMenu()
{
    if (ScreenSplash* splash = screens->find<ScreenSplash>()) {
        splash->fadeOutTitleMusic();
        splash->hide();
    }
}

// The in-game menu over the paused game; a game that cannot pause now
// shows no menu either.
void Application::pauseGame()
{
    if (ScreenStandard* game = playedGame()) {
        if (!game->canPause())
            return;
        game->pause();
    }
    screens->switchTo<ScreenInGameMenu>();
}

void Application::onShuffle()
{
    if (ScreenStandard* game = playedGame())
        game->shuffleCovers();
}

// Between levels, or over a running level (the overlay, after a rare
// catch): its next-level button leads on either way, into the next level or
// back into the running one. The level's score card goes as the inventory
// screen comes: its place on the right is the record to look for's.
void Application::showInventory(bool overlay, bool hideCheckButton, bool withTip)
{
    inventoryOverlay = overlay;
    if (ScreenStandard* game = playedGame()) {
        game->fadeOut();
        game->hideScoreCard();
    }
    ScreenInventory& inventory = screens->switchTo<ScreenInventory>();
    // Over a running level, its next-level button waits for the rare
    // record's reveal.
    inventory.showButtons(!overlay || !inventory.isRevealPending());
    inventory.fadeIn();
    if (hideCheckButton)
        inventory.hideDetailsButton();
    inventory.createRareRecordsDisplay();
    if (withTip)
        inventory.showTip();
}

// The memory round (kind 1) or the level of singles (kind 2) over the
// hidden playing screen, with its score; one bonus round at a time. The
// level of singles begins as the game's levels do, once it has faded in.
// The shipped levels lead only to the memory round.
void Application::startMiniGame(int kind)
{
    ScreenStandard* game = gameScreen();
    if ((kind != 1 && kind != 2) || !game || screens->find<ScreenMemory>() || singlesLevel()) {
        mainLog().writeString("No bonus round of kind " + std::to_string(kind) + " started");
        return;
    }
    game->hide();
    game->hideScoreCard();
    if (kind == 1) {
        ScreenMemory& round = screens->switchTo<ScreenMemory>(game->crates());
        round.setScore(game->getScore());
        return;
    }
    ScreenStandard& singles = screens->switchToSecond<ScreenStandard>(ScreenStandard::singlesMode);
    singles.setScore(game->getScore());
    singles.fadeInWith([&singles] { singles.resetForLevel(0); });
}

// Called by the round's own timer: the round goes once the pass is over.
// The level waits for the guide's page on the round's end, when there is
// one to read.
void Application::endMemoryGame(int prize)
{
    nextPrize = prize;
    ScreenStandard* game = gameScreen();
    if (ScreenMemory* round = screens->find<ScreenMemory>())
        game->setScore(round->getScore());
    screens->discard<ScreenMemory>();
    game->advanceLevel(true);
    if (guide)
        guide->goAway();
    if (propertyInt("cheat_ignorePindle") == 0 && guide && guide->hasPages())
        game->setHeld(true);
    playGame(false);
}

// Called by the level's own timer: the level goes once the pass is over.
void Application::endModeThreeGame()
{
    if (!singlesLevel())
        return;
    closeSinglesLevel();
    showGame();
}

void Application::closeSinglesLevel()
{
    ScreenStandard* singles = singlesLevel();
    if (!singles)
        return;
    if (ScreenStandard* game = gameScreen()) {
        game->setScore(singles->getScore());
        if (singles->isGameOver())
            game->markGameOver();
    }
    screens->discardSecond();
}

// The score card of the level before the bonus goes; the game fades in (it
// faded out for the inventory screen) and then sets up its level.
void Application::showGame()
{
    ScreenStandard& game = screens->switchTo<ScreenStandard>();
    game.deleteScoreCard();
    game.fadeInWith([&game] { game.resetForLevel(0); });
}

// From the inventory screen back into the running level it was shown over
// (with one new item), into the next level, or into the bonus round that
// takes the next level's place.
void Application::playGame(bool dismissGuide)
{
    if (ScreenInventory* inventory = screens->find<ScreenInventory>())
        inventory->fadeOut();
    ScreenStandard* game = gameScreen();
    const int prize = nextPrize;
    if (inventoryOverlay && game) {
        inventoryOverlay = false;
        ScreenStandard* played = playedGame();
        switchToPlayedGame();
        played->dealItem(played->isSinglesLevel(), 0, true, false, false);
        played->fadeIn();
    } else if (!game) {
        ScreenStandard& made = screens->switchTo<ScreenStandard>();
        made.fadeInWith([&made, prize] { made.resetForLevel(prize); });
    } else {
        if (game->advanceLevel(false)) {
            screens->switchTo<ScreenStandard>();
            game->deleteScoreCard();
            game->fadeInWith([game, prize] { game->resetForLevel(prize); });
        } else if (ScreenMemory* round = screens->find<ScreenMemory>()) {
            round->fadeIn();
        }
        nextPrize = 0;
    }
    if (dismissGuide)
        dismissTheGuide();
}

// He stops speaking and leaves, unless he was told to keep his pages.
void Application::dismissTheGuide()
{
    if (!guide)
        return;
    const bool keepPages = guide->isKeepingPages();
    guide->clearQueue();
    if (!keepPages)
        guide->nextPage();
}

void Application::showOptions()
{
    screens->openOver<ScreenOptions>();
}

void Application::closeOptions()
{
    screens->closeOver<ScreenOptions>();
}

// From a game the table takes its player, score and level once: the score
// is handed over and the game's goes to 0.
void Application::showHighScores(bool fromGame)
{
    if (Screen* current = screens->getCurrent())
        current->hide();
    // A game lost in the level of singles ends there.
    closeSinglesLevel();
    ScreenStandard* game = gameScreen();
    if (!screens->find<ScreenHighScores>() && game) {
        screens->get<ScreenHighScores>(getCurrentProfileName(), game->getScore(), game->getLevel(), fromGame);
        game->setScore(0);
    }
    screens->switchTo<ScreenHighScores>(std::string(), 0, 0, false);
}

void Application::closeHighScores()
{
    screens->discard<ScreenHighScores>();
}

// Without a game (nothing can pause then) the main menu takes over.
void Application::resumeGame()
{
    if (ScreenInGameMenu* menu = screens->find<ScreenInGameMenu>())
        menu->hide();
    ScreenStandard* game = playedGame();
    if (!game) {
        showSplash();
        return;
    }
    game->resume();
    switchToPlayedGame();
}

// The guide leaves and the game stops where it is, kept for the next Play,
// which goes on with it from the inventory screen. A level of singles left
// so goes, its score back in the game.
void Application::quitToMainMenu()
{
    dismissTheGuide();
    if (ScreenStandard* game = playedGame()) {
        game->cancelLevelIntro();
        game->stopMusic();
        game->removeTutorialPopup();
        game->slideInPool();
        game->setPassGuideClick(true);
        game->releaseDrag();
        game->leaveLevel();
        game->hide();
    }
    closeSinglesLevel();
    showSplash();
}

void Application::deleteAfterPass(std::shared_ptr<void> closed)
{
    screens->discardObject(std::move(closed));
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
    if (ScreenStandard* game = playedGame())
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

void Application::onNextLevel()
{
    playGame(true);
}

void Application::showLoadingCovers(const std::string& name, int prize, bool startLevel, ItemKeys itemKeys)
{
    coversRequest = CoversRequest{name, prize, startLevel, std::move(itemKeys)};
    coversOverlay->show();
    resetFrameClock();
    // A copy: whatever follows the covers may make a request of its own.
    const CoversRequest request = *coversRequest;
    loadCovers(request);
}

// A "custom" request is always followed at once by a "rare" one, which
// keeps the overlay up.
void Application::loadCovers(const CoversRequest& request)
{
    engine->render();
    lastProgressFrameUs = platform::Clock::microseconds();
    fetchCovers(request);
    const bool ownList = request.name == "custom";
    if (!ownList) {
        coversOverlay->fadeAway();
        if (guide)
            guide->comeBack();
    }
    lastTick = 0;
    ScreenStandard* game = playedGame();
    if (!ownList && game)
        game->resume();
    continueAfterCovers(request);
}

void Application::fetchCovers(const CoversRequest& request)
{
    if (propertyInt("cheat_offlineDemo") != 0)
        return;
    if (request.itemKeys)
        webClient->downloadCovers(*request.itemKeys, *this);
    else
        webClient->loadGenre(request.name, *this);
}

void Application::continueAfterCovers(const CoversRequest& request)
{
    if (request.itemKeys)
        return;
    if (request.startLevel) {
        if (ScreenStandard* game = playedGame())
            game->startLevel(request.prize);
    } else if (request.name != "custom") {
        showInventoryAfterCovers();
    }
}

// The record to look for is picked only when the inventory screen came up;
// a tip is offered in any case.
void Application::showInventoryAfterCovers()
{
    showInventory(false, false, false);
    ScreenInventory* inventory = screens->find<ScreenInventory>();
    if (!inventory)
        return;
    if (screens->getCurrent() == inventory) {
        inventory->showRecordToFind();
        inventory->pickRecordToFind();
    }
    inventory->showTip();
}

void Application::startLoadingProgress(int total)
{
    coversOverlay->startProgress(total);
}

// The loop is blocked by the request: these frames are the only drawing.
// A frame waits for the display's refresh, so one is drawn only once a
// refresh interval has passed since the last.
void Application::advanceLoadingProgress()
{
    if (!coversOverlay->advanceProgress())
        return;
    if (platform::Clock::microseconds() - lastProgressFrameUs < progressFrameIntervalUs)
        return;
    engine->render();
    lastProgressFrameUs = platform::Clock::microseconds();
}

bool Application::keepFetching()
{
    return !pumpEndingMessages();
}

void Application::rescanCoverCatalogue(const std::string& genre)
{
    CoverCatalogue::instance().rescan(genre);
}

void Application::showWebServiceError()
{
    coversOverlay->showError();
    closeErrorDialog();
    errorDialog = std::make_unique<WebServiceErrorDialog>(engine.get(), coversOverlay->textZ() + 1,
        [this] { retryLoadingCovers(); }, [this] { quit(); });
    engine->render();
}

void Application::closeErrorDialog()
{
    if (errorDialog)
        deleteAfterPass(std::move(errorDialog));
}

// The overlay is made anew by the request; a request started from the main
// menu (a returning player's first covers) also finishes what Play began.
void Application::retryLoadingCovers()
{
    closeErrorDialog();
    if (!coversRequest) {
        coversOverlay->fadeAway();
        return;
    }
    ScreenSplash* mainMenu = screens->find<ScreenSplash>();
    const bool fromMainMenu = mainMenu && screens->getCurrent() == mainMenu;
    const CoversRequest request = *coversRequest;
    showLoadingCovers(request.name, request.prize, request.startLevel, request.itemKeys);
    finishRetriedRequest(request);
    if (fromMainMenu) {
        coversWereRequested = true;
        leaveMainMenu();
    }
}

// What the request's caller goes on with once the covers are there: the
// rare records follow the player's own list, a details page is built from
// its covers. A level or the inventory screen follows from the request
// itself.
void Application::finishRetriedRequest(const CoversRequest& request)
{
    if (request.itemKeys) {
        if (ScreenInventoryDetails* details = screens->find<ScreenInventoryDetails>())
            details->buildPage();
    } else if (request.name == "custom") {
        showLoadingCovers("rare", 0, false, std::nullopt);
    }
}

bool Application::testCustomListId(const std::string& listId)
{
    std::unique_ptr<SoapReply> reply;
    try {
        reply = webClient->listLookup(listId);
    } catch (...) {
        throw AWSException("Error while testing custom list ID");
    }
    try {
        return webClient->getListItem(*reply, 0) != nullptr;
    } catch (...) {
        return false;
    }
}

// The address is looked up before the window goes down: when the service
// cannot tell it, the player stays in the game, and the failure is logged
// instead of ending the game.
void Application::openStorePage(const std::string& asin)
{
    std::string url;
    try {
        url = webClient->getDetailPageUrl(asin);
    } catch (const std::exception& error) {
        mainLog().writeString("No store page for " + asin + ": " + error.what());
        return;
    } catch (...) {
        mainLog().writeString("No store page for " + asin + ": unknown error");
        return;
    }
    engine->minimizeWindow();
    if (platform::Browser::open(url))
        mainLog().writeString("Asked the desktop to open the store page " + url);
    else
        mainLog().writeString("The desktop could not be asked to open the store page " + url);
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

void Application::selectProfile(const std::string& name)
{
    player.selectProfile(name);
    if (ScreenStandard* game = gameScreen()) {
        game->setPassGuideClick(false);
        game->resetGame();
    }
}

void Application::setWindowed(bool windowed)
{
    if (!gameInitialised || windowed == player.getInventory().windowed)
        return;
    engine->setWindowed(windowed);
    player.setWindowed(windowed);
}

// The standard error stream has it too, for when the log is off. One
// action of the player's may save several files (Alt+Enter saves the
// profiles and the inventory): the player is told once, in the pass.
void Application::saveFailed(const std::string& message)
{
    mainLog().writeString(oneLine(message));
    std::cerr << "Vintra: " << message << std::endl;
    if (std::find(failedSaves.begin(), failedSaves.end(), message) == failedSaves.end())
        failedSaves.push_back(message);
}

// Until the game has message boxes of its own, the system's box over the
// game window tells the player.
void Application::tellFailedSaves()
{
    if (failedSaves.empty())
        return;
    std::string text = failedSaves.front();
    for (auto message = failedSaves.begin() + 1; message != failedSaves.end(); ++message)
        text += "\n\n" + *message;
    failedSaves.clear();
    platform::ErrorDialog::show("Vintra", text, getWindow());
}

// The start-up window keeps its mode; the game window is made in the one
// stored then.
void Application::windowModeLoaded(bool windowed)
{
    if (gameInitialised && engine->isWindowed() != windowed)
        engine->setWindowed(windowed);
}
