/*
 * Drains window messages into the window procedure and ends the process on the quit message; the
 * exit function can be replaced, so a test can see the end without the process exiting.
 */
#include "app/MessagePump.h"

#include "app/Application.h"
#include "app/WindowProcedure.h"
#include "platform/EventPump.h"

#include <cstdlib>

namespace {

constexpr int quitExitCode = 1;

std::function<void(int)>& processExit()
{
    // As a function-local static, it is built on first use.
    static std::function<void(int)> exitProcess = [](int code) { std::exit(code); };
    return exitProcess;
}

void endProcess()
{
    if (theApplication)
        theApplication->shutdown();
    processExit()(quitExitCode);
}

}

void pumpMessages()
{
    platform::Message message;
    while (platform::EventPump::poll(message)) {
        if (message.kind == platform::Message::Kind::Quit) {
            endProcess();
            // Returning matters only when the exit function came back, as a test's may; the later
            // messages then stay queued.
            return;
        }
        windowProc(message);
    }
}

// The window's destruction goes to the window procedure, which asks to quit.
bool pumpEndingMessages()
{
    platform::Message message;
    while (platform::EventPump::pollEnding(message)) {
        if (message.kind == platform::Message::Kind::Quit) {
            endProcess();
            return true;
        }
        windowProc(message);
    }
    return false;
}

void setProcessExit(std::function<void(int)> exitProcess)
{
    processExit() = std::move(exitProcess);
}
