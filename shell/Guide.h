#pragma once

#include <string>

// The guide who slides in and speaks over the screens, as the screens and
// the application see him.
class Guide {
public:
    virtual ~Guide() = default;

    // Queues a text of one or more pages ("|" between them).
    virtual void say(const std::string& text, bool left, bool whistle) = 0;
    virtual void nextPage() = 0;
    virtual void hide() = 0;
    // Hidden and still until he comes back; his pages wait.
    virtual void goAway() = 0;
    // After goAway: slides in again from the left edge.
    virtual void comeBack() = 0;
    virtual bool hasPagesQueued() const = 0;
    // A timed slide to a place on the screen.
    virtual void strollTo(float x, float y, float durationMs) = 0;
    // True when the press or release hit his OK button.
    virtual bool onMouseDown(int x, int y) = 0;
    virtual bool onMouseUp(int x, int y) = 0;
};
