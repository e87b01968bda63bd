#pragma once

#include "support/LoopbackListener.h"

#include <atomic>
#include <string>

// A port on 127.0.0.1 where the code under test must never go: every
// connection made to it is counted, and closed at once.
class ForbiddenPlace {
public:
    // "scheme://127.0.0.1:port/".
    std::string address(const std::string& scheme) const
    {
        return scheme + "://127.0.0.1:" + std::to_string(listener.port()) + "/";
    }
    int visits() const { return connections; }

private:
    std::atomic<int> connections{0};
    // Last: it counts into the member above.
    LoopbackListener listener{[this](int) { ++connections; }};
};
