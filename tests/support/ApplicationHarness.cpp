#include "support/ApplicationHarness.h"

#include "app/Application.h"
#include "app/GameMain.h"
#include "app/MessagePump.h"
#include "app/WindowProcedure.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "support/AudioTesting.h"
#include "state/UnlockGoals.h"
#include "support/LocalHttpServer.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

struct AssetEntry {
    std::string name;
    std::string file;
    std::string type;
    bool preload;
};

ApplicationHarness::Entries defaultProperties()
{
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
        {"pindle_left_x", "10"},
        {"pindle_y", "468"},
        {"pindle_eyes_x", "62"},
        {"pindle_eyes_y", "72"},
        {"pindle_speech_offset_x", "166"},
        {"pindle_speech_offset_y", "-20"},
        {"pindle_buttonOK_offset_x", "262"},
        {"pindle_buttonOK_offset_y", "2"},
        {"pindle_slideSpeed", "650"},
        {"z_pindle", "5000"},
        {"z_callout", "5000"},
        {"z_button_pindleOK", "5002"},
    };
}

const std::vector<AssetEntry> assets = {
    {"internetTestBackground", "internettestbackground.tga", "image", false},
    {"internetTest", "internettest.tga", "image", false},
    {"loadingFromAmazonError", "loadingfromamazonerror.tga", "image", false},
    {"button_errorRetry_windowed", "button_errorretry_windowed.tga", "image", false},
    {"button_errorQuit_windowed", "button_errorquit_windowed.tga", "image", false},
    {"loadingBackground", "loadingbackground.tga", "image", false},
    {"loadingBackground_bright", "loadingbackground_bright.tga", "image", false},
    {"blackground", "blackground.tga", "image", false},
    {"splash", "splash.tga", "image", true},
    {"font_default_bitmap", "default.tga", "font", false},
    {"font_default_metrics", "default.dat", "font", false},
    {"pindle", "pindle.tga", "image", true},
    {"pindle_eyes", "pindle_eyes.tga", "image", true},
    {"button_pindleOK", "button_pindleok.tga", "image", false},
    {"font_speech_bitmap", "speech.tga", "font", false},
    {"font_speech_metrics", "speech.dat", "font", false},
    {"whistle", "whistle.wav", "sound", false},
};

std::string folderOf(const AssetEntry& asset)
{
    if (asset.type == "font")
        return "fonts";
    return asset.type == "sound" ? "sounds" : "images";
}

std::string assetList(const std::string& extraElements)
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<assets>\n";
    for (const AssetEntry& asset : assets) {
        xml << "  <asset name=\"" << asset.name << "\" value=\"data\\" << folderOf(asset) << "\\" << asset.file
            << "\" type=\"" << asset.type << "\" preload=\"" << (asset.preload ? "true" : "false") << "\"/>\n";
    }
    xml << extraElements << "</assets>\n";
    return xml.str();
}

void writePictures(const TempWorkspace& workspace)
{
    const int testWidth = ApplicationHarness::internetTestWidth;
    const int testHeight = ApplicationHarness::internetTestHeight;
    const int loadingWidth = ApplicationHarness::loadingPictureWidth;
    writeImage(workspace, "data/images/internettestbackground.tga", testWidth, testHeight,
        ApplicationHarness::internetTestColour);
    writeImage(workspace, "data/images/internettest.tga", 240, 40, 0xFF406080);
    writeImage(workspace, "data/images/loadingfromamazonerror.tga", 300, 100, 0xFF802020);
    // Three looks side by side: normal, hover, pressed.
    writeImage(workspace, "data/images/button_errorretry_windowed.tga", 240, 30, 0xFF20A020);
    writeImage(workspace, "data/images/button_errorquit_windowed.tga", 240, 30, 0xFFA02020);
    const int loadingHeight = ApplicationHarness::loadingPictureHeight;
    writeImage(workspace, "data/images/loadingbackground.tga", loadingWidth, loadingHeight,
        ApplicationHarness::loadingDarkColour);
    writeImage(workspace, "data/images/loadingbackground_bright.tga", loadingWidth, loadingHeight,
        ApplicationHarness::loadingLitColour);
    writeImage(workspace, "data/images/blackground.tga", 8, 8, 0xFF000000);
    writeImage(workspace, "data/images/splash.tga", ApplicationHarness::splashWidth, ApplicationHarness::splashHeight,
        ApplicationHarness::splashColour);
    // Fully clear: what the wipe has passed is revealed, under the mask
    // nothing is.
    workspace.writeFile("data/images/loadingmask.png", pngImage(120, loadingHeight, 0x00000000));
    FontFixture().write(workspace, "data/fonts/default.tga", "data/fonts/default.dat");
}

// The guide: his body, eyes and OK button (three looks side by side), the
// pieces of his speech bubble, which the game opens by fixed paths, his
// font and his whistle.
void writeGuide(const TempWorkspace& workspace)
{
    writeImage(workspace, "data/images/pindle.tga", ApplicationHarness::guideWidth, ApplicationHarness::guideHeight,
        0xFF8040C0);
    writeImage(workspace, "data/images/pindle_eyes.tga", 76, 46, 0xFFFFFFFF);
    writeImage(workspace, "data/images/button_pindleok.tga", 3 * ApplicationHarness::guideOkWidth,
        ApplicationHarness::guideOkHeight, ApplicationHarness::guideOkColour);
    workspace.writeFile("data/images/bubble.png", pngImage(360, 148, 0xFFF0F0E0));
    workspace.writeFile("data/images/blank.png", pngImage(1, 1, 0x00000000));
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
    theApplication = nullptr;
    recreatingWindow = false;
    setProcessExit([this](int code) { exits.push_back(code); });
    writeData(properties);
    // As for a returning player: the log has somewhere to go from its first line.
    std::filesystem::create_directories(saveFolder());
}

ApplicationHarness::~ApplicationHarness()
{
    delete theApplication;
    theApplication = nullptr;
    recreatingWindow = false;
    setProcessExit([](int code) { std::exit(code); });
    destroyDebugLogs();
    UnlockGoals::destroyInstance();
}

void ApplicationHarness::writeData(const Entries& properties) const
{
    Entries all = defaultProperties();
    for (const auto& [name, value] : properties)
        all[name] = value;
    files.writeProperties(all);
    writeAssetList("");
    files.writeStrings("");
    writePictures(files);
    writeGuide(files);
}

void ApplicationHarness::useShippedData(const Entries& properties)
{
    namespace fs = std::filesystem;
    const fs::path source = VINTRA_SOURCE_DIR;
    const fs::path data = files.root() / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    for (const char* folder : {"images", "sprites", "fonts", "sounds", "music", "english"})
        fs::create_directory_symlink(source / "data" / folder, data / folder);
    fs::copy_file(source / "data" / "assets.xml", data / "assets.xml");
    ResourceManager::Table shipped;
    ResourceManager::loadXmlTable((source / "data" / "properties.xml").string(), "properties", shipped);
    Entries all(shipped.begin(), shipped.end());
    all["cheat_skipFauxIntro"] = "1";
    all["cheat_offlineDemo"] = "1";
    for (const auto& [name, value] : properties)
        all[name] = value;
    files.writeProperties(all);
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
    return std::filesystem::relative(saveFolder() + name, files.root()).string();
}

Application& ApplicationHarness::start()
{
    // As a new process: the data tables as the files are now, new logs.
    ResourceManager::destroyInstance();
    destroyDebugLogs();
    startApplication();
    return *theApplication;
}

Application& ApplicationHarness::application()
{
    if (!theApplication)
        throw std::logic_error("the game was not started");
    return *theApplication;
}

void ApplicationHarness::markTipsSeen()
{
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
    runMainLoopTurn();
}

Scene ApplicationHarness::scene()
{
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
        const std::size_t separator = line.find(": ");
        lines.push_back(separator == std::string::npos ? line : line.substr(separator + 2));
    }
    return lines;
}
