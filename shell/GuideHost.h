#pragma once

#include <string>

// What the guide asks of the application: where he stands over the current
// screen, and that the screen he held goes on.
class GuideHost {
public:
    // The guide's OK button.
    virtual void nextGuidePage() = 0;
    // The screen the guide held while he spoke goes on.
    virtual void releaseCurrentScreenHold() = 0;
    // Where the guide speaks from over the current screen (its guidePlace),
    // for an item's lesson when asked.
    virtual std::string guidePlace(bool lesson) const = 0;

protected:
    ~GuideHost() = default;
};
