/*
 * Runs the game: it checks that the display can show windows, builds the logs and the Application,
 * then loops forever over messages and idle passes. Any escaping exception closes the window first
 * and is reported on standard error and in a message box, with exit code 1.
 */
#include "app/GameMain.h"

#include "app/Application.h"
#include "app/MessagePump.h"
#include "app/WindowProcedure.h"
#include "engine/DebugLog.h"
#include "platform/ErrorDialog.h"
#include "platform/VideoSystem.h"

#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr int failureExitCode = 1;

// Takes the game window away first, so a full-screen window cannot hide the
// message box.
void closeWindow()
{
    // A failing shutdown is swallowed so that the error report still goes out.
    try {
        if (theApplication)
            theApplication->shutdown();
    } catch (...) {
    }
}

int reportFatalError(const std::string& text)
{
    closeWindow();
    std::cerr << "Vintra: " << text << std::endl;
    platform::ErrorDialog::show("Vintra", text);
    return failureExitCode;
}

}

void startApplication()
{
    mainLog();
    traceLog();
    theApplication = new Application();
    mainLog().write("Starting main game loop");
}

void runMainLoopTurn()
{
    pumpMessages();
    if (theApplication)
        theApplication->idle();
}

int runGame()
{
    try {
        // The check's reason becomes the exception's text, reported like any other error.
        if (std::string reason; !platform::VideoSystem::canShowWindows(reason))
            throw std::runtime_error(reason);
        startApplication();
        for (;;)
            runMainLoopTurn();
    } catch (const std::exception& error) {
        return reportFatalError(error.what());
    } catch (...) {
        return reportFatalError("unknown error");
    }
}
