#pragma once

#include <functional>

// Moves value toward target by amount, the result cut to the value's type;
// true once it has reached or passed the target (it then sits exactly on it).
// Growth, slides and fades share this rule.
template <class Value>
bool moveToward(Value& value, Value target, float amount)
{
    bool arrived = true;
    if (value < target) {
        value = static_cast<Value>(value + amount);
        arrived = value >= target;
    } else if (value > target) {
        value = static_cast<Value>(value - amount);
        arrived = value <= target;
    }
    if (arrived)
        value = target;
    return arrived;
}

// Something with a scale that can grow or shrink toward a target scale, one
// step per tick of the engine's growth pass.
class Growable {
public:
    Growable();

    virtual float getScaleX() const = 0;
    virtual float getScaleY() const = 0;
    virtual void setScaleX(float scale) = 0;
    virtual void setScaleY(float scale) = 0;

    // Replaces any growth under way; its callback is dropped, not called.
    void growTo(float targetX, float targetY, float step, std::function<void()> callback);

    // One growth step; true when growth ended with a callback waiting.
    bool step();
    void runCallback();

protected:
    // Registries only point at growables; their owners delete them.
    ~Growable() = default;

private:
    float targetScaleX;
    float targetScaleY;
    float stepPerUpdate;
    std::function<void()> callback;
};
