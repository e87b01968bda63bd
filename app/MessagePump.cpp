#include "app/MessagePump.h"

#include "app/Application.h"
#include "app/WindowProcedure.h"
#include "platform/EventPump.h"

#include <cstdlib>

namespace {

constexpr int quitExitCode = 1;

std::function<void(int)>& processExit()
{
    static std::function<void(int)> exitProcess = [](int code) { std::exit(code); };
    return exitProcess;
}

}

void pumpMessages()
{
    platform::Message message;
    while (platform::EventPump::poll(message)) {
        if (message.kind == platform::Message::Kind::Quit) {
            if (theApplication)
                theApplication->shutdown();
            processExit()(quitExitCode);
            return;
        }
        windowProc(message);
    }
}

void setProcessExit(std::function<void(int)> exitProcess)
{
    processExit() = std::move(exitProcess);
}
