/*
 * A star sprite whose alpha follows phase. pause counts down by elapsed time; after that, phase
 * grows by 100 times elapsed. Past one period, phase wraps and a new random pause starts.
 */
#include "engine/ui/Star.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"

Star::Star(Engine* engine, const std::string& imageKey, float period)
    : SpriteContainer(engine)
    , period(period)
    , pause(randomPause())
{
    mainSprite = engine->addSpriteByKey(imageKey);
}

float Star::randomPause() const
{
    // Whole numbers from randomInt over 0 to 2.5 periods; a period of 200 gives a pause drawn from
    // 0 to 500.
    return static_cast<float>(randomInt(0, static_cast<int>(period * 2.5f)));
}

void Star::update(float elapsed)
{
    pause -= elapsed;
    if (pause > 0)
        return;
    phase += elapsed * 100.0f;
    if (phase > period) {
        // The overshoot carries into the next period.
        phase -= period;
        pause = randomPause();
    }
    const float half = period * 0.5f;
    // With a period of 200, half is 100: phase 25 gives alpha 0.75, and from phase 100 on the star
    // stays dark.
    mainSprite->setAlpha(phase < half ? 1 - phase / half : 0);
}
