#pragma once

#include <string>
#include <vector>

// One animation of a sprite: a run of frames, each shown for a number of
// ticks, played once per tick of the animation timer.
class Animation {
public:
    Animation(std::string name, bool repeat, int times);

    void addFrame(int steps);
    int frameCount() const;
    int currentFrame() const;
    // Throws std::runtime_error for an index outside the frames.
    void setFrame(int index);

    // One tick: the frame to show, or -1 when the animation wrapped back to
    // its first frame. A non-repeating animation is finished after `times`
    // plays (it still wraps; the sprite decides what to do with that).
    int advance();

    const std::string& getName() const;
    bool isFinished() const;

private:
    std::string name;
    int frames;
    int current;
    std::vector<int> steps;
    int ticks;
    bool repeat;
    bool finished;
    int playsCompleted;
    int times;
};
