#include "support/ApplicationHarness.h"

#include "app/Application.h"
#include "app/GameMain.h"
#include "app/MessagePump.h"
#include "app/WindowProcedure.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "game/UnlockGoals.h"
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
    };
}

const std::vector<AssetEntry> assets = {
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
};

std::string folderOf(const AssetEntry& asset)
{
    return asset.type == "font" ? "fonts" : "images";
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
    writeImage(workspace, "data/images/internettestbackground.png", testWidth, testHeight,
        ApplicationHarness::internetTestColour);
    writeImage(workspace, "data/images/internettest.png", 240, 40, 0xFF406080);
    writeImage(workspace, "data/images/loadingfromamazonerror.png", 300, 100, 0xFF802020);
    // Three looks side by side: normal, hover, pressed.
    writeImage(workspace, "data/images/button_errorretry_windowed.png", 240, 30, 0xFF20A020);
    writeImage(workspace, "data/images/button_errorquit_windowed.png", 240, 30, 0xFFA02020);
    const int loadingHeight = ApplicationHarness::loadingPictureHeight;
    writeImage(workspace, "data/images/loadingbackground.png", loadingWidth, loadingHeight,
        ApplicationHarness::loadingDarkColour);
    writeImage(workspace, "data/images/loadingbackground_bright.png", loadingWidth, loadingHeight,
        ApplicationHarness::loadingLitColour);
    writeImage(workspace, "data/images/blackground.png", 8, 8, 0xFF000000);
    writeImage(workspace, "data/images/splash.png", ApplicationHarness::splashWidth, ApplicationHarness::splashHeight,
        ApplicationHarness::splashColour);
    // Fully clear: what the wipe has passed is revealed, under the mask
    // nothing is.
    workspace.writeFile("data/images/loadingmask.png", pngImage(120, loadingHeight, 0x00000000));
    FontFixture().write(workspace, "data/fonts/default.png", "data/fonts/default.dat");
}

}

ApplicationHarness::ApplicationHarness()
    : ApplicationHarness({})
{
}

ApplicationHarness::ApplicationHarness(std::initializer_list<Entries::value_type> properties)
{
    theApplication = nullptr;
    recreatingWindow = false;
    setProcessExit([this](int code) { exits.push_back(code); });
    writeData(Entries(properties));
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
