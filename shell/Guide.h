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
    virtual void show() = 0;
    virtual void hide() = 0;
    // His speech bubble and its OK button go; he stays.
    virtual void hideBubble() = 0;
    virtual void setPosition(float x, float y) = 0;
    virtual float getY() const = 0;
    virtual void setZ(int z) = 0;
    // True when the press or release hit his OK button.
    virtual bool onMouseDown(int x, int y) = 0;
    virtual bool onMouseUp(int x, int y) = 0;
};
