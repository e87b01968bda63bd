#pragma once

#include "support/TempWorkspace.h"

// The working folder of a fuzz run, made on first use and removed at exit:
// the data tables the readers need (language, save folder switch, unlock
// goals, the cover cache's folder) and a save folder under its own
// XDG_DATA_HOME.
TempWorkspace& fuzzWorkspace();
