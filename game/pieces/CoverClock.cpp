/*
 * A clock pool item. Once activated, it starts the host's slowdown, bursts stars, floats up and
 * fades. It then counts down on its own timers: each step reports to the host's onClockExpired,
 * and tick reschedules the next step until the count reaches zero, when it ends the slowdown.
 */
#include "game/pieces/CoverClock.h"

#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/ResourceManager.h"
#include "game/pieces/ClockHost.h"
#include "engine/ui/StarBursts.h"

namespace {

constexpr float riseDistance = 500;
constexpr int burstStars = 17;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;

}

CoverClock::CoverClock(Engine* engine, ClockHost* host)
    : RecordHolder(engine)
    , host(host)
    , timers(host->clockTimers())
{
    mainSprite = engine->addSpriteByKey("clock", true);
    static_cast<Hoverable*>(mainSprite)->addHalo("record_halo");
    mainSprite->setZ(propertyInt("z_record"));
    // The score's font, kept ready with the clock; fonts are shared, so
    // each clock dealt costs nothing more.
    engine->addFontByKey("font_score");
}

bool CoverClock::isClock() const
{
    return true;
}

void CoverClock::activate()
{
    // This guard makes activation run once; activated is set only at the end of the first pass.
    if (activated)
        return;
    const ResourceManager& resources = ResourceManager::instance();
    host->startClockSlowdown();
    // The countdown is reset from clockLength here, which replaces the default of 3.
    countdown = resources.getPropertyInt("clockLength");
    const float width = mainSprite->getWidth();
    const auto height = static_cast<float>(mainSprite->getHeight());
    host->clockStars().burst(getX() + width * 0.5f, getY() + height * 0.5f, width, height, burstStars);
    scheduleCountdown();
    // The halo is removed once the clock has been used.
    static_cast<Hoverable*>(mainSprite)->removeHalo();
    activated = true;
    slideOver(getX(), getY() - riseDistance, static_cast<float>(resources.getPropertyInt("clockSlide_length")));
    fade(transparentWhite, static_cast<float>(resources.getPropertyInt("clockFade_speed")), {});
}

bool CoverClock::tick()
{
    // Counted down to 0; a clockLength below 1 ends at the first step.
    --countdown;
    if (countdown > 0) {
        scheduleCountdown();
        return false;
    }
    host->endClockSlowdown();
    return true;
}

void CoverClock::scheduleCountdown()
{
    const int interval = propertyInt("timer_clock_countdown_ms");
    // The timer runs through the clock's own PendingTimers. With clockLength 3, and each expiry
    // calling tick, the count goes 2, 1, 0 over three intervals, and the third tick returns true.
    timers.after(static_cast<std::uint32_t>(interval), [this] { host->onClockExpired(this); });
}
