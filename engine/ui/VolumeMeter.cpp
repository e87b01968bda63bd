/*
 * Holds a meter's twenty lit LEDs and twenty unlit ones as pairs that share one spot, the lit one
 * above. setLevel shows or hides the lit LEDs, and the mouse handlers turn a hit on an LED into a
 * level. The background is the container's main sprite, and the container moves and stacks it
 * before the LEDs follow.
 */
#include "engine/ui/VolumeMeter.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr int greenLeds = 12;
constexpr int yellowLeds = 5;

// The colour follows the LED's place in the row. Index 11 is the last green one, 12 to 16 are
// yellow and 17 to 19 are red.
std::string litLedKey(int index)
{
    if (index < greenLeds)
        return "volumeMeter_ledGreen";
    if (index < greenLeds + yellowLeds)
        return "volumeMeter_ledYellow";
    return "volumeMeter_ledRed";
}

}

VolumeMeter::VolumeMeter(Engine* engine)
    : SpriteContainer(engine)
{
    mainSprite = engine->addSpriteByKey("volumeMeter_background");
    // Each index gets its coloured LED and a black one, so both vectors always hold ledCount
    // entries.
    for (int index = 0; index < ledCount; ++index) {
        litLeds.push_back(engine->addSpriteByKey(litLedKey(index)));
        unlitLeds.push_back(engine->addSpriteByKey("volumeMeter_ledBlack"));
    }
}

VolumeMeter::~VolumeMeter()
{
    for (int index = 0; index < ledCount; ++index) {
        engine->removeSprite(litLeds[index]);
        engine->removeSprite(unlitLeds[index]);
    }
}

void VolumeMeter::setLevel(int level)
{
    this->level = level;
    // For a level of 23, LEDs 0 to 4 light (0, 5, 10, 15 and 20 are at most 23), and LED 5 (25)
    // stays dark.
    for (int index = 0; index < ledCount; ++index)
        litLeds[index]->setVisible(index * levelStep <= level);
}

void VolumeMeter::setPosition(float x, float y)
{
    SpriteContainer::setPosition(x, y);
    // Each pair sits side by side from the offset, and the next x moves on by the lit LED's width.
    float ledX = x + propertyIntAsFloat("volumeMeter_ledOffset_x");
    const float ledY = y + propertyIntAsFloat("volumeMeter_ledOffset_y");
    for (int index = 0; index < ledCount; ++index) {
        litLeds[index]->setPosition(ledX, ledY);
        unlitLeds[index]->setPosition(ledX, ledY);
        ledX += litLeds[index]->getWidth();
    }
}

void VolumeMeter::setZ(int z)
{
    SpriteContainer::setZ(z);
    for (int index = 0; index < ledCount; ++index) {
        unlitLeds[index]->setZ(z);
        litLeds[index]->setZ(z + 1);
    }
}

bool VolumeMeter::onMouseDown(float x, float y)
{
    // A press off the LEDs leaves dragging false, so later moves change nothing until a press
    // lands on one.
    dragging = setFromPoint(x, y);
    return dragging;
}

bool VolumeMeter::onMouseMove(float x, float y)
{
    return dragging && setFromPoint(x, y);
}

bool VolumeMeter::onMouseUp(float x, float y)
{
    if (!dragging)
        return false;
    dragging = false;
    return setFromPoint(x, y);
}

bool VolumeMeter::setFromPoint(float x, float y)
{
    for (int index = 0; index < ledCount; ++index) {
        // The mouse point is tested as a one-point rectangle, and LED i gives the level i x 5.
        if (litLeds[index]->intersectsRect(x, y, x, y)) {
            setLevel(index * levelStep);
            return true;
        }
    }
    return false;
}
