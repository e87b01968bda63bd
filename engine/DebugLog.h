#pragma once

#include <string>

// Appends "tick: message" lines to a text file, a control character in the
// message written as its code ("\x0A"). Disabled until enabled; writing
// while disabled costs one flag test.
class DebugLog {
public:
    // Deletes an existing file of that name, so each run starts a new one.
    explicit DebugLog(std::string fileName);

    void write(const char* message);
    void writeString(const std::string& message);

    bool enabled = false;

private:
    std::string fileName;
};

void enableFlag(DebugLog& log);

// The two logs of the game, both on log.txt in the save folder: the main log
// and the idle-pass trace. Built (and the old file deleted) on first use; the
// entry point builds them first thing, main log before trace log.
DebugLog& mainLog();
DebugLog& traceLog();
// Drops both logs, so that the next use builds them again on the save folder
// of that moment, disabled (tests give each case its own save folder).
void destroyDebugLogs();
