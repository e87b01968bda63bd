#include "app/ProfileControl.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "platform/ErrorDialog.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace {

// A log line is one line of the file.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}

ProfileControl::ProfileControl(std::string saveFolder, DebugLog& log)
    : state(std::move(saveFolder), log)
{
    state.reportSaveFailuresTo(this);
    state.applyWindowModeWith(this);
}

void ProfileControl::loadSavedState()
{
    state.loadProfiles();
    try {
        state.loadInventory();
    } catch (const std::runtime_error& error) {
        tellLater(error.what());
    }
}

bool ProfileControl::selectProfile(const std::string& name)
{
    try {
        state.selectProfile(name);
    } catch (const std::runtime_error& error) {
        tellLater(error.what());
        return false;
    }
    return true;
}

void ProfileControl::setWindowed(bool windowed)
{
    if (!engine || windowed == state.getInventory().windowed)
        return;
    engine->setWindowed(windowed);
    state.setWindowed(windowed);
}

// A disk kept full fails every save the same way: the player is told once,
// not at every level's end.
void ProfileControl::saveFailed(const std::string& file, const std::string& message)
{
    if (toldFailures[file].insert(message).second)
        tellLater(message);
    else
        mainLog().writeString(oneLine(message));
}

// The standard error stream has it too, for when the log is off. One
// action of the player's may save several files (Alt+Enter saves the
// profiles and the inventory): the player is told once, in the pass.
void ProfileControl::tellLater(const std::string& message)
{
    mainLog().writeString(oneLine(message));
    std::cerr << "Vintra: " << message << std::endl;
    if (std::find(untold.begin(), untold.end(), message) == untold.end())
        untold.push_back(message);
}

// Until the game has message boxes of its own, the system's box over the
// game window tells the player.
void ProfileControl::tellFailures(platform::Window* window)
{
    if (untold.empty())
        return;
    std::string text = untold.front();
    for (auto message = untold.begin() + 1; message != untold.end(); ++message)
        text += "\n\n" + *message;
    untold.clear();
    platform::ErrorDialog::show("Vintra", text, window);
}

// The start-up window keeps its mode; the game window is made in the one
// stored then.
void ProfileControl::windowModeLoaded(bool windowed)
{
    if (engine && engine->isWindowed() != windowed)
        engine->setWindowed(windowed);
}
