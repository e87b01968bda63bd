#pragma once

#include "engine/SpriteContainer.h"

#include <vector>

class Engine;
class Sprite;

// A level from 0 to 100 in steps of 5, drawn as a row of twenty LEDs over a
// background (twelve green, five yellow, three red, each over an unlit one).
// Clicking or dragging across the LEDs sets the level. The owner feeds it
// the mouse and reads the level after an operation that answered true.
class VolumeMeter : public SpriteContainer {
public:
    static constexpr int ledCount = 20;
    static constexpr int levelStep = 5;

    explicit VolumeMeter(Engine* engine);
    ~VolumeMeter() override;

    // Lights LED i exactly when i x 5 <= level: level 0 still lights one.
    void setLevel(int level);
    int getLevel() const { return level; }

    void setPosition(float x, float y) override;
    // The unlit LEDs at z with the background, the lit ones above them.
    void setZ(int z) override;

    // A press on an LED sets the level and starts a drag; elsewhere it
    // changes nothing.
    bool onMouseDown(float x, float y);
    // While dragging: sets the level from the LED under the mouse, if any.
    bool onMouseMove(float x, float y);
    // Ends a drag, setting the level from the LED under the mouse, if any.
    bool onMouseUp(float x, float y);

private:
    // The level of the first LED the point hits; false when it hits none.
    bool setFromPoint(float x, float y);

    std::vector<Sprite*> litLeds;
    std::vector<Sprite*> unlitLeds;
    int level = 0;
    bool dragging = false;
};
