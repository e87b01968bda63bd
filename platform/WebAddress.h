#pragma once

#include <string>

namespace platform {

// An http or https address (the scheme in any case: "HTTP://" is one too)
// without control characters: the only addresses the game fetches or hands
// to the desktop.
bool isWebAddress(const std::string& url);

}
