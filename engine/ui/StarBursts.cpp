/*
 * Makes star sprites scattered around a centre and runs each through a random wait, a fade in and
 * a fade out. Every star is kept in stars: its fade-out removes it, and clear cancels the waits
 * and removes any star left. The two constructors differ only in where the wait timers come from,
 * the engine or an owner's PendingTimers. The destructor clears.
 */
#include "engine/ui/StarBursts.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Utilities.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr std::uint32_t opaqueWhite = 0xFFFFFFFF;
constexpr int starZ = 99999;

}

StarBursts::StarBursts(Engine& engine)
    : engine(&engine)
    , waits(engine)
{
}

StarBursts::StarBursts(PendingTimers& ownerTimers)
    : engine(&ownerTimers.getEngine())
    , waits(ownerTimers)
{
}

StarBursts::~StarBursts()
{
    clear();
}

void StarBursts::burst(float x, float y, float width, float height, int count)
{
    // Truncated halves: a width of 101 gives an offset range of -50 to 50.
    const int halfWidth = static_cast<int>(width) / 2;
    const int halfHeight = static_cast<int>(height) / 2;
    for (int star = 0; star < count; ++star)
        burstOne(x, y, halfWidth, halfHeight);
}

void StarBursts::burstOne(float x, float y, int halfWidth, int halfHeight)
{
    const int look = randomInt(1, 6);
    // Only a draw of 7 or less gives the large star picture.
    const bool small = randomInt(0, 100) > 7;
    Sprite* star = engine->addSpriteByKey((small ? "smallStar" : "star") + std::to_string(look));
    stars.push_back(star);
    const int offsetX = randomInt(-halfWidth, halfWidth);
    const int offsetY = randomInt(-halfHeight, halfHeight);
    // The sprite's own half-size is taken off, so its centre lands on the offset point.
    star->setPosition(x + static_cast<float>(offsetX) - star->getWidth() / 2,
        y + static_cast<float>(offsetY) - static_cast<float>(star->getHeight()) / 2);
    // The fade-in speed lies from 4.00 to 8.00 and the fade-out speed from 2.00 to 7.00.
    const float fadeInSpeed = static_cast<float>(randomInt(400, 800)) * 0.01f;
    const float fadeOutSpeed = static_cast<float>(randomInt(200, 700)) * 0.01f;
    // Transparent at first, so the star is unseen while it waits.
    star->setColour(transparentWhite);
    star->setZ(starZ);
    const auto wait = static_cast<std::uint32_t>(randomInt(1, 800));
    // The wait starts the fade in, whose end starts the fade out, whose end removes the star.
    waits.after(wait, [this, star, fadeInSpeed, fadeOutSpeed] {
        star->fade(opaqueWhite, fadeInSpeed, [this, star, fadeOutSpeed] {
            star->fade(transparentWhite, fadeOutSpeed, [this, star] { remove(star); });
        });
    });
}

void StarBursts::remove(Sprite* star)
{
    // The star leaves the list before the engine gets it back, so clear will not remove it a
    // second time.
    stars.erase(std::find(stars.begin(), stars.end(), star));
    engine->removeSprite(star);
}

void StarBursts::clear()
{
    // Waits are cancelled first, so no pending wait can start a fade on a sprite removed below.
    waits.cancelAll();
    for (Sprite* star : stars)
        engine->removeSprite(star);
    stars.clear();
}
