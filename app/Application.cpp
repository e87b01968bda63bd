#include "app/Application.h"

#include "app/ScreenInternetTest.h"
#include "app/ScreenInternetTestFailed.h"
#include "app/ScreenLoading.h"
#include "app/ScreenSplash.h"
#include "app/WindowProcedure.h"
#include "covers/AWSClient.h"
#include "covers/AWSException.h"
#include "engine/AudioManager.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/TSpecificFunctor.h"
#include "engine/Utilities.h"
#include "game/Pindle.h"
#include "game/UnlockGoals.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/SafeXml.h"

#include <tinyxml.h>

#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>

namespace {

constexpr int gameWidth = 1024;
constexpr int gameHeight = 768;
constexpr std::uint32_t connectionTestDelayMs = 1000;
constexpr std::uint32_t fpsInterval = 500;
constexpr std::uint32_t fpsColour = 0xFFFFFFFF;
constexpr int fpsZ = 10000;

ResourceManager& resources()
{
    return ResourceManager::instance();
}

int propertyInt(const char* key)
{
    return resources().getPropertyInt(key);
}

std::uint32_t timerInterval(const char* key)
{
    return static_cast<std::uint32_t>(propertyInt(key));
}

bool attributeIs(const TiXmlElement& element, const char* name, const char* value)
{
    const char* attribute = element.Attribute(name);
    return attribute && std::strcmp(attribute, value) == 0;
}

}

Application::Application()
    : saveStore(getSaveFolder(), mainLog())
{
    webClient = std::make_unique<AWSClient>();
    platform::Random::seed(static_cast<std::uint32_t>(std::time(nullptr)));
    resources().setPropertyInt("recordsCreated", 0);
    if (propertyInt("enable_logging") == 1) {
        enableFlag(mainLog());
        enableFlag(traceLog());
    }
    mainLog().write("Constructing Application");
    startEngine();

    internetTest = std::make_unique<ScreenInternetTest>(this);
    current = internetTest.get();
    engine->render();
    if (propertyInt("cheat_skipFauxIntro") == 1)
        initialiseGame();
    else
        runInternetTest();
}

// What lives on the engine goes before the engine.
Application::~Application()
{
    current = nullptr;
    discardedScreens.clear();
    guide.reset();
    fpsLabel.reset();
    internetTestFailed.reset();
    internetTest.reset();
    loading.reset();
    splash.reset();
    engine.reset();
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

platform::Window* Application::getWindow() const
{
    return engine ? engine->getWindow() : nullptr;
}

void Application::addProfile(const std::string& name)
{
    profiles.add(name);
    saveProfiles();
}

void Application::removeProfile(const std::string& name)
{
    profiles.remove(name);
    saveProfiles();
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
        internetTest.reset();
        internetTestFailed = std::make_unique<ScreenInternetTestFailed>(this);
        current = internetTestFailed.get();
        return;
    }
    engine->activateWindow();
    engine->addTimer(connectionTestDelayMs, false, [this] { initialiseGame(); });
}

void Application::retryInternetTest()
{
    // Called by the failure screen's own button.
    discardScreen(std::move(internetTestFailed));
    internetTest = std::make_unique<ScreenInternetTest>(this);
    engine->activateWindow();
    current = internetTest.get();
    engine->addTimer(connectionTestDelayMs, false, [this] { runInternetTest(); });
}

void Application::initialiseGame()
{
    engine->activateWindow();
    current = nullptr;
    internetTest.reset();
    internetTestFailed.reset();
    recreatingWindow = true;
    engine->destroyWindow();
    engine->setSize(gameWidth, gameHeight);
    // The mode the player chose last time.
    engine->setWindowedFlag(inventory.windowed);
    engine->recreateWindowAndDevice();
    engine->activateWindow();
    engine->initialize();
    try {
        loading = std::make_unique<ScreenLoading>(this);
        engine->render();
        applyAudioSettings();
        preloadAssets();
        createFpsLabel(engine->addFont(resources().getAsset("font_default_bitmap"),
            resources().getAsset("font_default_metrics")));
        installTimers();
        guide = std::make_unique<Pindle>(engine.get(), this);
        current = loading.get();
    } catch (const std::runtime_error& error) {
        // The engine stays: this may run inside its own timer poll. The
        // entry point takes the window down before it shows the message.
        engine->setErrorText(error.what());
        throw;
    }
    gameInitialised = true;
}

void Application::applyAudioSettings()
{
    AudioManager& audio = AudioManager::instance();
    audio.musicMuted = inventory.musicMuted;
    audio.applyVolumes();
    audio.soundsMuted = inventory.soundsMuted;
    audio.applyVolumes();
    audio.musicVolume = inventory.musicVolume;
    audio.applyVolumes();
    audio.sampleVolume = inventory.soundVolume;
    audio.applyVolumes();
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
    engine->removeSprite(engine->addSpriteByKey(key, false, false));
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
    fpsLabel->setPosition(resources().getPropertyFloat("fps_x"), resources().getPropertyFloat("fps_y"));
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

void Application::discardScreen(std::unique_ptr<Screen> screen)
{
    if (current == screen.get())
        current = nullptr;
    discardedScreens.push_back(std::move(screen));
}

void Application::deleteDiscardedScreens()
{
    discardedScreens.clear();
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
        deleteDiscardedScreens();
        traceLog().write("Rendering");
        result = engine->render();
    } catch (const AWSException& error) {
        // The error dialog with Retry and Quit comes with the covers service;
        // until then the failure is logged and the game goes on.
        mainLog().write("EXCEPTION THROWN!!!");
        mainLog().write(error.what());
    }
    deleteDiscardedScreens();
    ++frameCounter;
    traceLog().write("Finished Idle Loop");
    return result;
}

// With a playing screen the frame runs unless it is paused (resuming pushes
// the timers back). Without one it runs while the window can draw; while it
// cannot, the timers are pushed back by the time that was not run.
bool Application::frameRuns()
{
    if (Screen* game = gameScreen())
        return !game->isPaused();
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
    if (current)
        current->update(elapsed);
    engine->stepTimedSlides(elapsed);
}

void Application::stepInput()
{
    if (!engine->isDeviceReady()) {
        if (current && current == gameScreen() && propertyInt("cheat_ignoreLossOfFocus") == 0)
            pauseGame();
        return;
    }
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

// The playing screen moves its records, checks for the level's end, counts
// its score up and spins and rotates its records on these ticks; until it
// exists they find nothing to do.
void Application::onRecordMoveTimer(int)
{
}

void Application::onLevelEndTimer(int)
{
}

void Application::onScoreDisplayTimer(int)
{
}

void Application::onSpinRecordsTimer(int)
{
}

void Application::onRotateRecordsTimer(int)
{
}

void Application::onSlideTimer(int)
{
    if (!frameRuns())
        return;
    if (current)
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
    if (current)
        current->onMouseMove(x, y);
}

bool Application::onMouseDown()
{
    const int x = static_cast<int>(engine->getMouseX());
    const int y = static_cast<int>(engine->getMouseY());
    leftHeld = true;
    if (guide && guide->onMouseDown(x, y))
        return true;
    return current && current->onMouseDown();
}

void Application::onMouseUp()
{
    const int x = static_cast<int>(engine->getMouseX());
    const int y = static_cast<int>(engine->getMouseY());
    leftHeld = false;
    if (current)
        current->onMouseUp();
    if (guide)
        guide->onMouseUp(x, y);
}

void Application::onRightButtonDown()
{
    if (rightHeld)
        return;
    rightHeld = true;
    if (current)
        current->onRightButtonDown();
}

void Application::onRightButtonUp()
{
    rightHeld = false;
    if (current)
        current->onRightButtonUp();
}

int Application::onKey(int code)
{
    if ((code == 'F' || code == 'f') && fpsLabel && propertyInt("cheat_allowFPSDisplay") != 0) {
        if (fpsLabel->isVisible())
            fpsLabel->hide();
        else
            fpsLabel->show();
    }
    if ((code == 'W' || code == 'w') && propertyInt("cheat_keys") != 0)
        engine->setWindowed(!engine->isWindowed());
    return current ? current->onKey(code) : 0;
}

void Application::nextGuidePage()
{
    guide->nextPage();
}

void Application::releaseCurrentScreenHold()
{
    if (current)
        current->setHeld(false);
}

void Application::updateUnlockGoals()
{
    UnlockGoals::instance().update(inventory.collectedCount);
}

void Application::showSplash()
{
    if (!splash)
        splash = std::make_unique<ScreenSplash>(this);
    current = splash.get();
    splash->show();
}

void Application::returnToSplash()
{
    if (loading)
        loading->fadeOut();
    showSplash();
}

// Pausing belongs to the playing screen and the in-game menu, which come
// with the game flow; until then there is nothing to pause.
void Application::pauseGame()
{
}

std::string Application::getInventoryFilePath() const
{
    return saveStore.inventoryFilePath(profiles.currentName());
}

void Application::saveInventory()
{
    saveStore.saveInventory(inventory, profiles.currentName());
}

void Application::loadInventory()
{
    saveStore.loadInventory(inventory, profiles.currentName());
}

void Application::saveProfiles()
{
    saveStore.saveProfiles(profiles);
}

void Application::loadProfiles()
{
    saveStore.loadProfiles(profiles);
}

void Application::selectProfile(const std::string& name)
{
    saveInventory();
    profiles.setCurrentName(name);
    saveProfiles();
    loadInventory();
}

void Application::setMusicStyle(const std::string& style)
{
    inventory.setMusicStyle(style);
    saveInventory();
    saveProfiles();
}

void Application::saveAudioSettings()
{
    const AudioManager& audio = AudioManager::instance();
    inventory.soundVolume = audio.sampleVolume;
    inventory.musicVolume = audio.musicVolume;
    inventory.soundsMuted = audio.soundsMuted;
    inventory.musicMuted = audio.musicMuted;
    saveInventory();
}

void Application::setWindowed(bool windowed)
{
    if (!gameInitialised || windowed == inventory.windowed)
        return;
    engine->setWindowed(windowed);
    inventory.windowed = windowed;
    if (!profiles.currentName().empty()) {
        saveProfiles();
        saveInventory();
    }
}
