/*
 * Steps through frames counted in ticks. addFrame appends each frame's tick count, and advance
 * moves to the next frame once that count is reached and wraps to frame 0. A non-repeating
 * animation marks itself finished after a set number of plays.
 */
#include "engine/Animation.h"

#include <stdexcept>
#include <utility>

Animation::Animation(std::string name, bool repeat, int times)
    : name(std::move(name))
    , frames(0)
    , current(0)
    , ticks(0)
    , repeat(repeat)
    , finished(false)
    , playsCompleted(0)
    , times(times)
{
}

void Animation::addFrame(int steps)
{
    this->steps.push_back(steps);
    ++frames;
}

int Animation::frameCount() const
{
    return frames;
}

int Animation::currentFrame() const
{
    return current;
}

void Animation::setFrame(int index)
{
    if (index < 0 || index >= frames)
        throw std::runtime_error("An invalid frame was specified.");
    current = index;
}

int Animation::advance()
{
    // Without frames there is nothing to move through.
    if (frames == 0)
        return current;
    ++ticks;
    if (ticks < steps[current])
        return current;
    ++current;
    // The tick that switches frames counts as the new frame's first: with steps {2, 3}, four calls
    // return 0, 1, 1, then -1.
    ticks = 1;
    if (current < frames)
        return current;
    if (!repeat) {
        ++playsCompleted;
        if (playsCompleted >= times)
            finished = true;
    }
    current = 0;
    return -1;
}

const std::string& Animation::getName() const
{
    return name;
}

bool Animation::isFinished() const
{
    return finished;
}
