#pragma once

// The state every clickable control shares: whether it takes input, whether
// a press on it is under way, and whether the mouse rests on it.
class Control {
public:
    bool isEnabled() const { return enabled; }
    void enable() { enabled = true; }
    void disable() { enabled = false; }

protected:
    ~Control() = default;

    bool enabled = true;
    bool pressed = false;
    bool hovered = false;
};
