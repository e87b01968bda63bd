/*
 * Builds a throwaway game workspace and drives the game in it for tests. The constructor writes
 * properties (shipped values, then the harness's, then the test's own) and an asset list that
 * merges the shipped entries with placeholder files the harness writes itself. It also writes the
 * shipped strings and links to shipped folders. Tests may rewrite these, or switch wholesale to
 * the shipped data with useShippedData, before calling start. start discards the game's singletons
 * and starts a fresh Application, and the other methods then feed input and time, find screens and
 * buttons, and read back the scene, frame, save files and log. While the harness lives, process
 * exit is redirected into a recorded list.
 */
#include "support/ApplicationHarness.h"

#include "app/Application.h"
#include "app/GameMain.h"
#include "app/MessagePump.h"
#include "app/WindowProcedure.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "platform/Random.h"
#include "game/pieces/CoverCatalogue.h"
#include "game/collection/ScreenInventory.h"
#include "game/play/ScreenStandard.h"
#include "shell/ScreenDeck.h"
#include "support/AudioTesting.h"
#include "state/UnlockGoals.h"
#include "support/LocalHttpServer.h"
#include "support/TestFiles.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// One asset element. file is an absolute path for shipped assets and a bare file name for the
// harness's own; assetList places the latter under data and the type's folder.
struct AssetEntry {
    std::string name;
    std::string file;
    std::string type;
    bool preload;
};

namespace fs = std::filesystem;

// VINTRA_SOURCE_DIR is the source tree's path, given as a macro; everything shipped is read from,
// or linked to, its data folder.
const fs::path shippedData = fs::path(VINTRA_SOURCE_DIR) / "data";

// The shipped data's folders that the game reads by fixed paths, seen from
// the workspace. The harness writes nothing into them (it would write into
// the repository).
const std::vector<std::string> shippedFolders = {"images/controls", "sprites", "music"};

ApplicationHarness::Entries shippedProperties()
{
    // properties.xml parsed into a name-to-value table; the ranges it also gives are gathered
    // separately by shippedRanges.
    ResourceManager::Table properties;
    ResourceManager::loadXmlTable((shippedData / "properties.xml").string(), "properties", properties);
    return properties;
}

// The ranges the shipped data gives its numbers, written beside the values
// the tests give, so the game holds those to them as it does the shipped ones.
ResourceManager::Ranges shippedRanges()
{
    ResourceManager::Table properties;
    ResourceManager::Ranges ranges;
    // The file is read a second time only for the ranges; the values read here are dropped.
    ResourceManager::loadXmlTable((shippedData / "properties.xml").string(), "properties", properties, &ranges);
    return ranges;
}

ApplicationHarness::Entries harnessProperties()
{
    // Applied over the shipped values and under a test's own (see writeProperties). The
    // internet-test dialog's size comes from the same harness constants writePictures uses for its
    // background picture, so the two agree. The unlock goals, timers and guide positions are fixed
    // here regardless of the shipped values.
    return {
        {"language", "english"},
        {"cheat_offlineDemo", "0"},
        {"enable_logging", "0"},
        {"cheat_skipFauxIntro", "1"},
        {"cheat_keys", "0"},
        {"cheat_allowFPSDisplay", "0"},
        {"cheat_ignoreLossOfFocus", "0"},
        // Nothing answers there unless a test says otherwise.
        {"aws_endpoint", "127.0.0.1:" + std::to_string(LocalHttpServer::closedPort())},
        {"listID_rare", "RARELIST"},
        {"folder_all_covers", "covers\\"},
        {"showFPS", "false"},
        {"fps_x", "6"},
        {"fps_y", "4"},
        {"internetTest_width", std::to_string(ApplicationHarness::internetTestWidth)},
        {"internetTest_height", std::to_string(ApplicationHarness::internetTestHeight)},
        {"internetTestFailed_offset_x", "50"},
        {"internetTestFailed_offset_y", "14"},
        {"internetTestFailedButtons_offset_x", "-312"},
        {"internetTestFailedButtons_offset_y", "-284"},
        {"amazonButtonRetry_x", "352"},
        {"amazonButtonRetry_y", "532"},
        {"amazonButtonQuit_x", "532"},
        {"amazonButtonQuit_y", "532"},
        // The covers overlay and the web-service error dialog, placed as in
        // the game's data.
        {"loadingCovers_x", "302"},
        {"loadingCovers_y", "299"},
        {"loadingCoversBar_x", "40"},
        {"loadingCoversBar_y", "104"},
        {"loadingProgressOffset_x", "346"},
        {"loadingProgressOffset_y", "24"},
        {"z_inGameMenuBackground", "7000"},
        {"inGameMenuBackground_x", "292"},
        {"inGameMenuBackground_y", "144"},
        {"amazonErrorTextOffset_x", "30"},
        {"amazonErrorTextOffset_y", "72"},
        {"timer_recordMove_ms", "10"},
        {"timer_levelEnd_ms", "250"},
        {"timer_slideSprites_ms", "10"},
        {"timer_scoreDisplayInc_ms", "20"},
        {"timer_incrementAnimations_ms", "40"},
        {"timer_incrementMarquees_ms", "22"},
        {"timer_spinRecords_ms", "12"},
        {"timer_rotateRecords_ms", "5"},
        {"fadeSpeed", "6"},
        {"z_background", "0"},
        {"z_blackground", "-2"},
        {"unlockGoal0", "0"},
        {"unlockGoal1", "10"},
        {"unlockGoal2", "30"},
        {"unlockGoal3", "60"},
        {"unlockGoal4", "90"},
        {"unlockGoal5", "170"},
        {"unlockGoal6", "280"},
        {"unlockGoal7", "450"},
        {"unlockGoal8", "1000"},
        // The guide, placed as in the game's data.
        {"cheat_ignorePindle", "0"},
        {"pindle_x", "400"},
        {"pindle_y", "468"},
        {"pindle_eyes_x", "62"},
        {"pindle_eyes_y", "72"},
        {"pindle_speech_offset_x", "166"},
        {"pindle_speech_offset_y", "-20"},
        {"pindle_speech_mirrored", "0"},
        {"pindle_buttonOK_offset_x", "262"},
        {"pindle_buttonOK_offset_y", "2"},
        {"pindle_left_x", "410"},
        {"pindle_left_y", "468"},
        {"pindle_left_speech_offset_x", "-370"},
        {"pindle_left_speech_offset_y", "-168"},
        {"pindle_left_speech_mirrored", "1"},
        {"pindle_left_buttonOK_offset_x", "24"},
        {"pindle_left_buttonOK_offset_y", "4"},
        {"pindle_left_boxesBelow_y", "494"},
        {"pindle_leftHigh_x", "410"},
        {"pindle_leftHigh_y", "468"},
        {"pindle_leftHigh_speech_offset_x", "-370"},
        {"pindle_leftHigh_speech_offset_y", "-460"},
        {"pindle_leftHigh_speech_mirrored", "1"},
        {"pindle_leftHigh_buttonOK_offset_x", "24"},
        {"pindle_leftHigh_buttonOK_offset_y", "4"},
        {"pindle_memory_x", "-16"},
        {"pindle_memory_y", "468"},
        {"pindle_memory_speech_offset_x", "186"},
        {"pindle_memory_speech_offset_y", "168"},
        {"pindle_memory_speech_mirrored", "0"},
        {"pindle_memory_buttonOK_offset_x", "370"},
        {"pindle_memory_buttonOK_offset_y", "-96"},
        {"pindle_lesson_x", "186"},
        {"pindle_lesson_y", "284"},
        {"pindle_lesson_z", "35"},
        {"pindle_lesson_speech_offset_x", "-171"},
        {"pindle_lesson_speech_offset_y", "-156"},
        {"pindle_lesson_speech_mirrored", "1"},
        {"pindle_lesson_buttonOK_offset_x", "24"},
        {"pindle_lesson_buttonOK_offset_y", "4"},
        {"pindle_slideSpeed", "650"},
        {"z_pindle", "5000"},
        {"z_callout", "5000"},
        {"z_button_pindleOK", "5002"},
    };
}

// The pictures, fonts and sound the harness writes itself; an entry here replaces any shipped
// asset of the same name. Only splash and the guide's body and eyes are preloaded.
const std::vector<AssetEntry> harnessAssets = {
    {"internetTestBackground", "internettestbackground.png", "image", false},
    {"internetTest", "internettest.png", "image", false},
    {"loadingFromAmazonError", "loadingfromamazonerror.png", "image", false},
    {"button_errorRetry_windowed", "button_errorretry_windowed.png", "image", false},
    {"button_errorQuit_windowed", "button_errorquit_windowed.png", "image", false},
    {"loadingBackground", "loadingbackground.png", "image", false},
    {"loadingBackground_bright", "loadingbackground_bright.png", "image", false},
    {"blackground", "blackground.png", "image", false},
    {"splash", "splash.png", "image", true},
    {"font_default_bitmap", "default.png", "font", false},
    {"font_default_metrics", "default.dat", "font", false},
    {"pindle", "pindle.tga", "image", true},
    {"pindle_eyes", "pindle_eyes.tga", "image", true},
    {"button_pindleOK", "button_pindleok.tga", "image", false},
    {"font_speech_bitmap", "speech.tga", "font", false},
    {"font_speech_metrics", "speech.dat", "font", false},
    {"whistle", "whistle.wav", "sound", false},
    {"loadingCoversBg", "loadingcoversbg.tga", "image", false},
    {"loadingCoversText", "loadingcoverstext.tga", "image", false},
    {"loadingCoversBar", "loadingcoversbar.tga", "image", false},
    {"loading_3", "loading_3.tga", "image", false},
    {"inGameMenuBackground", "ingamemenubackground.tga", "image", false},
    {"button_errorRetry", "button_errorretry.tga", "image", false},
    {"button_errorQuit", "button_errorquit.tga", "image", false},
};

// Fonts go to fonts, sounds to sounds and every other type to images; whistle, for example, lands
// at data\sounds\whistle.wav.
std::string folderOf(const AssetEntry& asset)
{
    if (asset.type == "font")
        return "fonts";
    return asset.type == "sound" ? "sounds" : "images";
}

// The shipped assets but for the harness's own, read from the shipped
// files where they are, none preloaded.
std::vector<AssetEntry> shippedAssets()
{
    std::vector<AssetEntry> assets;
    TiXmlDocument document((shippedData / "assets.xml").string());
    // An unreadable file throws runtime_error out of the harness's constructor, which writes the
    // asset list.
    if (!document.LoadFile())
        throw std::runtime_error("cannot read the shipped assets.xml");
    for (const TiXmlElement* asset = document.RootElement()->FirstChildElement(); asset;
         asset = asset->NextSiblingElement()) {
        // Names are matched exactly. The value becomes an absolute path under the source tree, and
        // preload is forced off whatever the shipped file says.
        const std::string name = asset->Attribute("name");
        const bool harnessOwn = std::any_of(harnessAssets.begin(), harnessAssets.end(),
            [&name](const AssetEntry& own) { return own.name == name; });
        if (!harnessOwn)
            assets.push_back({name, (fs::path(VINTRA_SOURCE_DIR) / asset->Attribute("value")).string(),
                asset->Attribute("type"), false});
    }
    return assets;
}

void writeAsset(std::ostringstream& xml, const std::string& name, const std::string& value, const AssetEntry& asset)
{
    xml << "  <asset name=\"" << name << "\" value=\"" << value << "\" type=\"" << asset.type << "\" preload=\""
        << (asset.preload ? "true" : "false") << "\"/>\n";
}

std::string assetList(const std::string& extraElements)
{
    // Shipped entries come first, then the harness's, then extraElements exactly as passed, so a
    // test can add any element. The harness's files get backslash-separated relative paths such as
    // data\fonts\default.png.
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<assets>\n";
    for (const AssetEntry& asset : shippedAssets())
        writeAsset(xml, asset.name, asset.file, asset);
    for (const AssetEntry& asset : harnessAssets)
        writeAsset(xml, asset.name, "data\\" + folderOf(asset) + "\\" + asset.file, asset);
    xml << extraElements << "</assets>\n";
    return xml.str();
}

std::string shippedStrings()
{
    // Read in binary so the bytes reach the workspace unchanged.
    std::ifstream file(shippedData / "english" / "strings.txt", std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void linkShippedFolders(const TempWorkspace& workspace)
{
    // Each folder is linked, not copied. create_directories makes the parent first (data/images
    // for images/controls), and create_directory_symlink throws if the link already exists, so
    // this runs once per workspace.
    for (const std::string& folder : shippedFolders) {
        const fs::path link = workspace.root() / "data" / folder;
        fs::create_directories(link.parent_path());
        fs::create_directory_symlink(shippedData / folder, link);
    }
}

// The covers overlay in the game's sizes, and the error dialog's backdrop
// and buttons (three looks side by side).
void writeCoversOverlay(const TempWorkspace& workspace)
{
    writeImage(workspace, "data/images/loadingcoversbg.tga", 420, 170, 0xFF302040);
    writeImage(workspace, "data/images/loadingcoverstext.tga", 420, 170, 0xFF403060);
    writeImage(workspace, "data/images/loadingcoversbar.tga", 340, 28, 0xFF40C0E0);
    writeImage(workspace, "data/images/loading_3.tga", 52, 52, 0xFFE0E0E0);
    writeImage(workspace, "data/images/ingamemenubackground.tga", 440, 480, 0xFF201830);
    // Three looks side by side in 420 pixels, so each look is 140 wide.
    writeImage(workspace, "data/images/button_errorretry.tga", 420, 52, 0xFF20A020);
    writeImage(workspace, "data/images/button_errorquit.tga", 420, 52, 0xFFA02020);
}

void writePictures(const TempWorkspace& workspace)
{
    // The internet-test, loading and splash pictures take their sizes and colours from harness
    // constants, which tests can read as well.
    const int testWidth = ApplicationHarness::internetTestWidth;
    const int testHeight = ApplicationHarness::internetTestHeight;
    const int loadingWidth = ApplicationHarness::loadingPictureWidth;
    writeImage(workspace, "data/images/internettestbackground.png", testWidth, testHeight,
        ApplicationHarness::internetTestColour);
    writeImage(workspace, "data/images/internettest.png", 240, 40, 0xFF406080);
    writeImage(workspace, "data/images/loadingfromamazonerror.png", 300, 100, 0xFF802020);
    // Three looks side by side: normal, hover, pressed.
    writeImage(workspace, "data/images/button_errorretry_windowed.png", 240, 30, 0xFF20A020);
    // Like the retry button, 240 wide, so each of its three looks is 80 wide.
    writeImage(workspace, "data/images/button_errorquit_windowed.png", 240, 30, 0xFFA02020);
    const int loadingHeight = ApplicationHarness::loadingPictureHeight;
    writeImage(workspace, "data/images/loadingbackground.png", loadingWidth, loadingHeight,
        ApplicationHarness::loadingDarkColour);
    writeImage(workspace, "data/images/loadingbackground_bright.png", loadingWidth, loadingHeight,
        ApplicationHarness::loadingLitColour);
    writeImage(workspace, "data/images/blackground.png", 8, 8, 0xFF000000);
    writeImage(workspace, "data/images/splash.png", ApplicationHarness::splashWidth, ApplicationHarness::splashHeight,
        ApplicationHarness::splashColour);
    writeCoversOverlay(workspace);
    // Fully clear: what the wipe has passed is revealed, under the mask
    // nothing is.
    workspace.writeFile("data/images/loadingmask.png", pngImage(120, loadingHeight, 0x00000000));
    // FontFixture writes the bitmap and its metrics at the paths the font_default entries name.
    FontFixture().write(workspace, "data/fonts/default.png", "data/fonts/default.dat");
}

// The guide: his body, eyes and OK button (three looks side by side), the
// pieces of his speech bubble, which the game opens by fixed paths, his
// font and his whistle.
void writeGuide(const TempWorkspace& workspace)
{
    writeImage(workspace, "data/images/pindle.tga", ApplicationHarness::guideWidth, ApplicationHarness::guideHeight,
        0xFF8040C0);
    writeImage(workspace, "data/images/pindle_eyes.tga", 76, 46, 0xFFFFFFFF);
    // Three looks side by side, so the picture is three times guideOkWidth wide.
    writeImage(workspace, "data/images/button_pindleok.tga", 3 * ApplicationHarness::guideOkWidth,
        ApplicationHarness::guideOkHeight, ApplicationHarness::guideOkColour);
    workspace.writeFile("data/images/bubble.png", pngImage(360, 148, 0xFFF0F0E0));
    workspace.writeFile("data/images/blank.png", pngImage(1, 1, 0x00000000));
    // The callout tops come in three sides and the middles and bottoms in two, all 350 wide; the
    // middle is one row high.
    for (const char* side : {"left", "none", "right"})
        workspace.writeFile(std::string("data/images/callout/callout_top_") + side + ".png",
            pngImage(350, 80, 0xFFF0F0E0));
    for (const char* side : {"left", "right"}) {
        workspace.writeFile(std::string("data/images/callout/callout_middle_") + side + ".png",
            pngImage(350, 1, 0xFFF0F0E0));
        workspace.writeFile(std::string("data/images/callout/callout_bottom_") + side + ".png",
            pngImage(350, 30, 0xFFF0F0E0));
    }
    FontFixture().write(workspace, "data/fonts/speech.tga", "data/fonts/speech.dat");
    // Long enough to be still playing when a test counts its playbacks.
    writeTone(workspace.root() / "data/sounds/whistle.wav", 8000, 1, 8000 * 5);
}

}

// Both shorter constructors delegate to the Entries one, this one with no test properties.
ApplicationHarness::ApplicationHarness()
    : ApplicationHarness(Entries())
{
}

ApplicationHarness::ApplicationHarness(std::initializer_list<Entries::value_type> properties)
    : ApplicationHarness(Entries(properties))
{
}

ApplicationHarness::ApplicationHarness(const Entries& properties)
{
    // Cleared first so that application() throws until start has run and the destructor's delete
    // has nothing stale to free.
    theApplication = nullptr;
    recreatingWindow = false;
    // The game's exit calls are recorded in exits instead of ending the test process; the
    // destructor puts std::exit back.
    setProcessExit([this](int code) { exits.push_back(code); });
    writeData(properties);
    // As for a returning player: the log has somewhere to go from its first line.
    std::filesystem::create_directories(saveFolder());
}

ApplicationHarness::~ApplicationHarness()
{
    // Deleting null when start never ran does nothing.
    delete theApplication;
    theApplication = nullptr;
    recreatingWindow = false;
    setProcessExit([](int code) { std::exit(code); });
    destroyDebugLogs();
    UnlockGoals::destroyInstance();
    // The next game deals nothing from this one's covers.
    CoverCatalogue::destroyInstance();
}

void ApplicationHarness::writeData(const Entries& properties) const
{
    // Runs once from the constructor; tests change the data afterwards through writeAssetList,
    // writeSaveFile or useShippedData.
    writeProperties(properties);
    writeAssetList("");
    files.writeStrings(shippedStrings());
    writePictures(files);
    writeGuide(files);
    linkShippedFolders(files);
}

void ApplicationHarness::writeProperties(const Entries& properties) const
{
    // Later assignments win: shipped values, then the harness's, then the test's, so passing
    // language as german overrides the harness's english. The shipped ranges are written alongside
    // every value.
    Entries all = shippedProperties();
    for (const auto& [name, value] : harnessProperties())
        all[name] = value;
    for (const auto& [name, value] : properties)
        all[name] = value;
    files.writeProperties(all, shippedRanges());
}

void ApplicationHarness::useShippedData(const Entries& properties)
{
    namespace fs = std::filesystem;
    // Replaces everything written under data with links to six shipped folders and a copy of
    // assets.xml, so the harness's placeholder files and properties are gone. The properties
    // become the shipped ones with the intro skipped and the offline demo on, with the test's own
    // applied over them.
    const fs::path source = VINTRA_SOURCE_DIR;
    const fs::path data = files.root() / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    for (const char* folder : {"images", "sprites", "fonts", "sounds", "music", "english"})
        fs::create_directory_symlink(source / "data" / folder, data / folder);
    fs::copy_file(source / "data" / "assets.xml", data / "assets.xml");
    Entries all = shippedProperties();
    all["cheat_skipFauxIntro"] = "1";
    all["cheat_offlineDemo"] = "1";
    for (const auto& [name, value] : properties)
        all[name] = value;
    files.writeProperties(all, shippedRanges());
    // Each shipped static cover folder is linked one by one under the workspace's
    // offlineDemo/covers/static.
    const fs::path covers = files.root() / "offlineDemo" / "covers" / "static";
    fs::create_directories(covers);
    for (const auto& folder : fs::directory_iterator(source / "offlineDemo" / "covers" / "static"))
        fs::create_directory_symlink(folder.path(), covers / folder.path().filename());
}

void ApplicationHarness::writeAssetList(const std::string& extraElements) const
{
    files.writeFile("data/assets.xml", assetList(extraElements));
}

std::string ApplicationHarness::saveFolder() const
{
    // The folder the game keeps saves and its log in; the constructor creates it.
    return getSaveFolder();
}

void ApplicationHarness::writeSaveFile(const std::string& name, const std::string& content) const
{
    files.writeFile(saveFileInWorkspace(name), content);
}

std::string ApplicationHarness::readSaveFile(const std::string& name) const
{
    return files.readFile(saveFileInWorkspace(name));
}

bool ApplicationHarness::saveFileExists(const std::string& name) const
{
    return files.exists(saveFileInWorkspace(name));
}

std::string ApplicationHarness::saveFileInWorkspace(const std::string& name) const
{
    // The save folder and name are joined by plain concatenation, then made relative to the
    // workspace root, which is the form the workspace's file helpers take.
    return std::filesystem::relative(saveFolder() + name, files.root()).string();
}

std::string ApplicationHarness::refusalOfStart()
{
    // Only runtime_error is turned into its message; an empty string means the game started, and
    // other exceptions pass through.
    try {
        start();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

Application& ApplicationHarness::start()
{
    // As a new process: the data tables as the files are now, new logs, and
    // the unlock table and the cover catalogue built from what the game
    // finds now, not from what an earlier test left.
    ResourceManager::destroyInstance();
    destroyDebugLogs();
    UnlockGoals::destroyInstance();
    CoverCatalogue::destroyInstance();
    startApplication();
    return *theApplication;
}

Application& ApplicationHarness::application()
{
    // Throws logic_error until start has set the application.
    if (!theApplication)
        throw std::logic_error("the game was not started");
    return *theApplication;
}

void ApplicationHarness::markTipsSeen()
{
    // Sets each of these inventory flags to true; the game must be started, since application()
    // throws otherwise.
    for (const char* tip : {"brokenRecord", "removeTurntable", "bonusRound", "filledCover", "goldRecord",
             "platinumRecord", "turntable", "cleaner", "clock", "tutorial_dragACover", "tutorial_goodJob",
             "tutorial_turntableGoodJob", "tutorial_clickOnRecord", "level1", "level6", "level7"})
        application().getInventory()->flags[tip] = true;
}

Engine& ApplicationHarness::engine()
{
    return *application().getEngine();
}

void ApplicationHarness::turn()
{
    // One pass of the game's main loop; the watcher, when set, runs after each pass.
    runMainLoopTurn();
    if (turnWatcher)
        turnWatcher();
}

void ApplicationHarness::enterAsNewPlayer(const std::string& name)
{
    // Each Return is followed by a turn, so the game handles it before the next key arrives.
    typeText(name);
    pressKey("Return");
    turn();
    pressKey("Return");
    turn();
}

void ApplicationHarness::startAsNewPlayer(const std::string& name)
{
    start();
    advance(500, 50);
    enterAsNewPlayer(name);
}

void ApplicationHarness::clickPlay()
{
    // The scene is kept in a local, since the entry found in it is a pointer into it.
    const Scene shown = scene();
    const SceneEntry* play = shown.find("button_mainMenu_play");
    if (!play || !play->visible)
        throw std::logic_error("the main menu's Play is not shown");
    // The click lands 20 right of and 10 below the entry's position.
    click(static_cast<int>(play->x) + 20, static_cast<int>(play->y) + 10);
}

ScreenStandard* ApplicationHarness::playAsNewPlayer(const std::string& name)
{
    startAsNewPlayer(name);
    markTipsSeen();
    // A fixed seed set before Play, so the game's random draws start from the same state on every
    // run.
    platform::Random::seed(7);
    clickPlay();
    return application().getScreenDeck().find<ScreenStandard>();
}

bool ApplicationHarness::clickNextLevel()
{
    // False unless the inventory screen is current and its Next Level button is visible, so
    // callers can poll with it.
    const Screen* inventory = application().getScreenDeck().find<ScreenInventory>();
    if (!inventory || application().getScreenDeck().getCurrent() != inventory)
        return false;
    const Scene shown = scene();
    const SceneEntry* next = shown.find("button_nextLevel");
    if (!next || !next->visible)
        return false;
    click(static_cast<int>(next->x) + 20, static_cast<int>(next->y) + 10);
    return true;
}

bool ApplicationHarness::advanceUntil(const std::function<bool()>& done, int limitMs)
{
    // done is checked before each 50 ms step and once more at the end; with limitMs 120, steps run
    // at waited 0, 50 and 100, so up to 150 ms pass.
    for (int waited = 0; waited < limitMs && !done(); waited += 50)
        advance(50, 50);
    return done();
}

bool ApplicationHarness::untilPlaying(int limitMs)
{
    return advanceUntil(
        [this] {
            const ScreenDeck& deck = application().getScreenDeck();
            const ScreenStandard* game = deck.find<ScreenStandard>();
            // Playing means the standard game screen exists and is current, and its level state is
            // both playing and running.
            return game && deck.getCurrent() == game && game->getLevelState().playing && game->getLevelState().running;
        },
        limitMs);
}

bool ApplicationHarness::goOnFromInventory(int limitMs)
{
    // A click is tried before each step, so a button already shown is pressed at once; with
    // limitMs 1000 there are 20 tries.
    for (int waited = 0; waited < limitMs; waited += 50) {
        if (clickNextLevel())
            return true;
        advance(50, 50);
    }
    return false;
}

Scene ApplicationHarness::scene()
{
    // Each call builds a fresh Scene from the engine, and throws through application() if the game
    // was not started.
    return sceneOf(engine());
}

platform::Image ApplicationHarness::frame()
{
    return frameOf(engine());
}

std::vector<std::string> ApplicationHarness::visibleSprites()
{
    return scene().spriteNames();
}

std::vector<std::string> ApplicationHarness::logLines() const
{
    std::vector<std::string> lines;
    std::istringstream log(readSaveFile("log.txt"));
    std::string line;
    while (std::getline(log, line)) {
        // Everything up to the first ": " is dropped, so "a: b: c" gives "b: c"; lines without it
        // are kept whole.
        const std::size_t separator = line.find(": ");
        lines.push_back(separator == std::string::npos ? line : line.substr(separator + 2));
    }
    return lines;
}
