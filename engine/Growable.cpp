/*
 * Steps the scale toward a target, one step per call. growTo stores both targets, the step size
 * and the callback. Each step moves X and Y with moveToward and writes them back. When both
 * arrive, the step size drops to 0 and step reports whether runCallback has a callback to run.
 */
#include "engine/Growable.h"

#include <utility>

Growable::Growable()
    : targetScaleX(0)
    , targetScaleY(0)
    , stepPerUpdate(0)
{
}

void Growable::growTo(float targetX, float targetY, float step, std::function<void()> callback)
{
    targetScaleX = targetX;
    targetScaleY = targetY;
    stepPerUpdate = step;
    this->callback = std::move(callback);
}

bool Growable::step()
{
    if (stepPerUpdate <= 0)
        return false;
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    const bool arrivedX = moveToward(scaleX, targetScaleX, stepPerUpdate);
    const bool arrivedY = moveToward(scaleY, targetScaleY, stepPerUpdate);
    setScaleX(scaleX);
    setScaleY(scaleY);
    if (!(arrivedX && arrivedY))
        return false;
    stepPerUpdate = 0;
    return static_cast<bool>(callback);
}

void Growable::runCallback()
{
    // A copy, so the callback may start a new growth (and replace the stored
    // one) while it runs.
    const std::function<void()> pending = callback;
    if (pending)
        pending();
}
