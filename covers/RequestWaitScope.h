#pragma once

#include "covers/RequestWaitListener.h"

// The listener (none when null) hears of a wait from this scope's start to
// its end.
class RequestWaitScope {
public:
    explicit RequestWaitScope(RequestWaitListener* listener)
        : listener(listener)
    {
        if (listener)
            listener->waitBegins();
    }
    ~RequestWaitScope()
    {
        if (listener)
            listener->waitEnds();
    }
    RequestWaitScope(const RequestWaitScope&) = delete;
    RequestWaitScope& operator=(const RequestWaitScope&) = delete;

private:
    RequestWaitListener* listener;
};
