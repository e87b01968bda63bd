#pragma once

#include <functional>

// Moves value toward target by amount; true once it has reached or passed the
// target (it then sits exactly on it). Growth and slides share this rule.
bool stepAxisToward(float& value, float target, float amount);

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
