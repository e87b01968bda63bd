#pragma once

#include <functional>

// Hands every waiting window message to the window procedure, without
// waiting for more. On the quit message it shuts the Application down and
// ends the process with exit code 1, whatever asked it to quit.
void pumpMessages();

// How the process ends; std::exit unless a test puts something else here.
void setProcessExit(std::function<void(int)> exitProcess);
