#pragma once

#include <functional>

// Hands every waiting window message to the window procedure, without
// waiting for more. On the quit message it shuts the Application down and
// ends the process with exit code 1, whatever asked it to quit.
void pumpMessages();

// For a game busy with a blocking request: honours a request to end (the
// window's close, the quit message) as pumpMessages does and leaves every
// other message for pumpMessages. True when the game was asked to end (and
// the process did not end: only where a test put its own exit).
bool pumpEndingMessages();

// How the process ends; std::exit unless a test puts something else here.
void setProcessExit(std::function<void(int)> exitProcess);
