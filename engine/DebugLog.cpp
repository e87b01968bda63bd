#include "engine/DebugLog.h"

#include "engine/Utilities.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace {

// Texts from the web and from files reach the log: a control character is
// written as its code ("\x07"), so every message stays one readable line.
void writeVisibly(std::ostream& file, const char* message)
{
    for (const char* character = message; *character != '\0'; ++character) {
        const auto code = static_cast<unsigned char>(*character);
        if (code >= 0x20 && code != 0x7F) {
            file << *character;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof(escaped), "\\x%02X", code);
        file << escaped;
    }
}

}

DebugLog::DebugLog(std::string fileName)
    : fileName(std::move(fileName))
{
    std::remove(platform::resolvePath(this->fileName).c_str());
}

void DebugLog::write(const char* message)
{
    if (!enabled)
        return;
    std::ofstream file(platform::resolvePath(fileName), std::ios::app);
    if (!file)
        return;
    file << platform::Clock::tickCount() << ": ";
    writeVisibly(file, message);
    file << "\n";
}

void DebugLog::writeString(const std::string& message)
{
    write(message.c_str());
}

void enableFlag(DebugLog& log)
{
    log.enabled = true;
}

namespace {

std::unique_ptr<DebugLog> theMainLog;
std::unique_ptr<DebugLog> theTraceLog;

// The save folder is made first: on a first start it does not exist yet,
// and the log's lines would be lost.
DebugLog& buildOnFirstUse(std::unique_ptr<DebugLog>& log)
{
    if (!log) {
        const std::string folder = getSaveFolder();
        std::error_code error;
        std::filesystem::create_directories(platform::resolvePath(folder), error);
        log = std::make_unique<DebugLog>(folder + "/" + "log.txt");
    }
    return *log;
}

}

DebugLog& mainLog()
{
    return buildOnFirstUse(theMainLog);
}

DebugLog& traceLog()
{
    return buildOnFirstUse(theTraceLog);
}

void destroyDebugLogs()
{
    theMainLog.reset();
    theTraceLog.reset();
}
