#pragma once

#include "engine/HoverTarget.h"

// The state every clickable control shares: whether it takes input, whether
// a press on it is under way, and whether the mouse rests on it.
class Control : public HoverTarget {
public:
    bool isEnabled() const override { return enabled; }
    void enable() { enabled = true; }
    void disable() { enabled = false; }
    bool isPressed() const { return pressed; }
    bool isHovered() const { return hovered; }
    void setHovered(bool hovered) override { this->hovered = hovered; }

protected:
    bool enabled = true;
    bool pressed = false;
    bool hovered = false;
};
