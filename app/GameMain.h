#pragma once

// The program: builds the debug logs and the Application, then runs the
// main loop (messages, then one idle pass) until the quit message ends the
// process with exit code 1. An error that escapes is shown to the player
// (standard error, and a message box where there is a display) and the
// result is 1.
int runGame();

// The start of the program: the debug logs, then the Application, which the
// window messages reach from then on.
void startApplication();
// One turn of the main loop: the waiting window messages, then one idle pass.
void runMainLoopTurn();
