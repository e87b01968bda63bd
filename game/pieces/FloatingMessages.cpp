/*
 * Adds message sprites, slides each one up 130 pixels while fading it out, and removes it on the
 * owner's timers once the fade time plus three seconds has passed; clear cancels those timers and
 * removes whatever is still up.
 */
#include "game/pieces/FloatingMessages.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

constexpr float rise = 130;
constexpr std::uint32_t transparent = 0;
constexpr std::uint32_t lingerMs = 3000;

}

FloatingMessages::FloatingMessages(PendingTimers& ownerTimers)
    : engine(&ownerTimers.getEngine())
    , timers(ownerTimers)
{
}

FloatingMessages::~FloatingMessages()
{
    clear();
}

void FloatingMessages::clear()
{
    // The timers are cancelled first so that no pending remove runs on a sprite that is already
    // gone.
    timers.cancelAll();
    for (Sprite* message : messages)
        engine->removeSprite(message);
    messages.clear();
}

void FloatingMessages::show(const std::string& key, float x, float y, int z)
{
    start(add(key, z), x, y);
}

void FloatingMessages::showCentredOn(const std::string& key, float x, float y, int z)
{
    Sprite* message = add(key, z);
    // Half the width is subtracted to centre the message: a 200-wide message at x=400 starts at
    // 300.
    start(message, x - message->getWidth() / 2, y);
}

Sprite* FloatingMessages::add(const std::string& key, int z)
{
    Sprite* message = engine->addSpriteByKey(key);
    message->setZ(z);
    messages.push_back(message);
    return message;
}

void FloatingMessages::start(Sprite* message, float x, float y)
{
    message->setPosition(x, y);
    message->slideOver(x, y - rise, propertyFloat("goldRecordMessageSlide_length"));
    const float fadeSpeed = propertyFloat("goldRecordMessageFade_speed");
    message->fadeTo(transparent, fadeSpeed);
    // fadeSpeed is also used as a delay in milliseconds: a speed of 500 removes the sprite 3500 ms
    // after it starts.
    timers.after(static_cast<std::uint32_t>(fadeSpeed + static_cast<float>(lingerMs)), [this, message] {
        remove(message);
    });
}

void FloatingMessages::remove(Sprite* message)
{
    messages.erase(std::find(messages.begin(), messages.end(), message));
    engine->removeSprite(message);
}
