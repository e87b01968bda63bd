/*
 * Moves an object toward a target in one of two ways that share the target, delay and callback
 * fields: a constant-speed slide advanced by stepSlide, and a timed eased slide advanced by
 * stepTimedSlide. Starting either kind overwrites the other's state, and timedSlideActive decides
 * which stepper acts. Neither stepper calls the callback; a true return tells the caller to call
 * runCallback.
 */
#include "engine/Slidable.h"

#include "engine/Growable.h"
#include "engine/SmoothInterpolator.h"

#include <cmath>
#include <utility>

Slidable::Slidable()
    : targetX(0)
    , targetY(0)
    , startX(0)
    , startY(0)
    , timedSlideActive(false)
    , durationMs(0)
    , easing(0)
    , speed(0)
    , delay(0)
    , elapsedMs(0)
{
}

void Slidable::slideTo(float x, float y, float speed)
{
    slideToThen(x, y, speed, {}, 0);
}

void Slidable::slideToThen(float x, float y, float speed, std::function<void()> callback, int delaySteps)
{
    targetX = x;
    targetY = y;
    this->callback = std::move(callback);
    this->speed = speed;
    delay = delaySteps;
    // Clearing the timed flag makes stepTimedSlide return at once and lets stepSlide act.
    timedSlideActive = false;
}

bool Slidable::stepSlide()
{
    if (timedSlideActive)
        return false;
    // Here delay counts whole calls: with delaySteps 2, the first two calls only count down.
    if (delay >= 1) {
        --delay;
        return false;
    }
    if (speed <= 0)
        return false;

    float x = getX();
    float y = getY();
    const float dx = std::fabs(x - targetX);
    const float dy = std::fabs(y - targetY);
    // The speed is split between the axes by their share of the Manhattan distance: from (0,0) to
    // (30,40) at speed 10, x moves 3 and y moves 4. A zero distance always takes the first branch,
    // so it is never divided by.
    const float distance = dx + dy;
    bool arrivedX = true;
    bool arrivedY = true;
    if (speed >= distance) {
        // The last step lands on the target itself: the rounded shares could
        // leave one axis a hair short and the slide a step late.
        x = targetX;
        y = targetY;
    } else {
        arrivedX = moveToward(x, targetX, speed * dx / distance);
        arrivedY = moveToward(y, targetY, speed * dy / distance);
    }
    setPosition(x, y);

    if (!(arrivedX && arrivedY))
        return false;
    // Clearing speed keeps later calls idle; the result is true only when a callback is stored.
    speed = 0;
    return static_cast<bool>(callback);
}

bool Slidable::stepTimedSlide(float elapsedMs)
{
    if (!timedSlideActive)
        return false;
    float usedMs = elapsedMs;
    // Here delay is milliseconds: with 30 left and 50 elapsed, delay becomes -20, and only those
    // 20 ms move the object.
    if (delay > 0) {
        delay = static_cast<int>(delay - elapsedMs);
        if (delay >= 0)
            return false;
        usedMs = static_cast<float>(-delay);
        delay = 0;
    }

    this->elapsedMs += usedMs;
    const bool ends = this->elapsedMs > durationMs;
    // Clamping elapsed time to the duration makes the last step land exactly on the target.
    if (ends)
        this->elapsedMs = durationMs;
    const SmoothInterpolator interpolator(easing);
    const float y = interpolator.interpolate(startY, targetY, this->elapsedMs, durationMs);
    const float x = interpolator.interpolate(startX, targetX, this->elapsedMs, durationMs);
    setPosition(x, y);

    if (!ends)
        return false;
    speed = 0;
    timedSlideActive = false;
    targetX = getX();
    targetY = getY();
    return true;
}

void Slidable::slideOver(float x, float y, float durationMs)
{
    slideOverEased(x, y, durationMs, 0);
}

void Slidable::slideOverEased(float x, float y, float durationMs, float easing)
{
    slideOverEasedThen(x, y, durationMs, easing, {});
}

void Slidable::slideOverEasedThen(float x, float y, float durationMs, float easing, std::function<void()> callback)
{
    slideOverDelayed(x, y, durationMs, easing, std::move(callback), 0);
}

void Slidable::slideOverDelayed(float x, float y, float durationMs, float easing, std::function<void()> callback,
    float delayMs)
{
    targetX = x;
    targetY = y;
    this->callback = std::move(callback);
    this->durationMs = durationMs;
    delay = static_cast<int>(delayMs);
    startX = getX();
    startY = getY();
    elapsedMs = 0;
    this->easing = easing;
    timedSlideActive = true;
}

void Slidable::stopSliding()
{
    speed = 0;
    timedSlideActive = false;
    targetX = getX();
    targetY = getY();
}

void Slidable::runCallback()
{
    // A copy, so the callback may start the next slide (and replace the stored
    // one) while it runs.
    const std::function<void()> pending = callback;
    if (pending)
        pending();
}
