/*
 * Keeps a true score clamped at zero and a displayed number that tick() raises toward it step by
 * step.
 */
#include "game/pieces/Score.h"

#include "engine/ResourceManager.h"

#include <algorithm>

Score::Score(Engine* engine, BitmapFont* font, std::uint32_t colour)
    : Label(engine, font, colour)
{
    const ResourceManager& resources = ResourceManager::instance();
    setText("0");
    setPosition(resources.getPropertyFloat("score_x"), resources.getPropertyFloat("score_y"));
    setWrapWidth(resources.getPropertyInt("score_width"));
    setRightAligned();
}

void Score::set(int value)
{
    score = std::max(value, 0);
}

void Score::add(int points)
{
    set(score + points);
}

void Score::snapDisplay()
{
    shown = score;
}

void Score::refreshText()
{
    setNumber(shown);
}

void Score::tick()
{
    if (shown >= score)
        return;
    // Example: with shown 90, score 100 and an increment of 4, the display reads 94, then 98, then
    // 100, because min caps the last step.
    shown = std::min(shown + propertyInt("score_displayInc"), score);
    refreshText();
}
