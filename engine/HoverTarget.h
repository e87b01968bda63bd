#pragma once

// A control as the engine's hover pass sees it: whether a rectangle touches
// it, whether it takes input and its z (a box open above it keeps it dark);
// the pass tells it whether the mouse rests on it, then it shows the look
// that goes with that. The engine's control list holds these, and deletes
// one that is unregistered without being kept.
class HoverTarget {
public:
    virtual ~HoverTarget() = default;

    virtual bool intersectsRect(float left, float top, float right, float bottom) const = 0;
    virtual bool isEnabled() const = 0;
    virtual int getZ() const = 0;
    virtual void setHovered(bool hovered) = 0;
    virtual void updateLook() = 0;
};
