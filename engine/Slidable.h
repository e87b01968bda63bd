#pragma once

#include <functional>

// Something with a position that can slide: at a constant speed, one step per
// tick of the engine's slide pass, or over a time with easing, stepped by the
// elapsed milliseconds of each idle pass. One slide at a time; a new one
// replaces the old, whose callback is dropped without being called.
class Slidable {
public:
    Slidable();

    // Constant speed, in pixels of Manhattan distance per step.
    virtual void slideTo(float x, float y, float speed);
    virtual void slideToThen(float x, float y, float speed, std::function<void()> callback, int delaySteps);
    // One step of each kind; true when the slide ended and its callback should
    // run (the timed step reports every end, callback or not).
    virtual bool stepSlide();
    virtual bool stepTimedSlide(float elapsedMs);
    // Over a time, eased by easeCurve with the given exponent.
    virtual void slideOver(float x, float y, float durationMs);
    virtual void slideOverEased(float x, float y, float durationMs, float easing);
    virtual void slideOverEasedThen(float x, float y, float durationMs, float easing, std::function<void()> callback);
    virtual void slideOverDelayed(float x, float y, float durationMs, float easing, std::function<void()> callback,
        float delayMs);
    virtual float getX() const = 0;
    virtual float getY() const = 0;
    virtual void setPosition(float x, float y) = 0;

    void stopSliding();
    void runCallback();

protected:
    // Registries only point at slidables; their owners delete them.
    ~Slidable() = default;

private:
    float targetX;
    float targetY;
    float startX;
    float startY;
    bool timedSlideActive;
    float durationMs;
    float easing;
    float speed;
    // Steps for the constant-speed slide, milliseconds for the timed one.
    int delay;
    float elapsedMs;
    std::function<void()> callback;
};
