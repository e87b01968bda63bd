#include "app/ServiceWait.h"

#include "app/MessagePump.h"
#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "platform/Clock.h"

namespace {

// The covers overlay's spinner, turning.
const char* const signName = "serviceWait";
// Shorter waits show nothing.
constexpr std::uint32_t signDelayMs = 1000;
// Above everything the game draws, the frames a second label included.
constexpr int signZ = 20000;
// From the window's right and bottom edges.
constexpr float signMargin = 8;
// A record at 33 1/3 turns a minute.
constexpr float radiansPerMs = 2 * 3.14159265f * 100 / 3 / 60000;
// A display's refresh interval: the sign turns no more often.
constexpr std::uint64_t frameIntervalUs = 1000000 / 60;

}

ServiceWait::ServiceWait(Engine& engine)
    : engine(engine)
{
}

ServiceWait::~ServiceWait()
{
    removeSign();
}

void ServiceWait::waitBegins()
{
    if (depth++ == 0)
        start = platform::Clock::tickCount();
}

bool ServiceWait::keepWaiting()
{
    if (endRequested())
        return false;
    if (platform::Clock::tickCount() - start >= signDelayMs)
        turnSign();
    return true;
}

void ServiceWait::waitEnds()
{
    if (depth > 0 && --depth == 0)
        removeSign();
}

bool ServiceWait::endRequested()
{
    if (!ending)
        ending = pumpEndingMessages();
    return ending;
}

std::uint32_t ServiceWait::startMs() const
{
    return depth > 0 ? start : platform::Clock::tickCount();
}

void ServiceWait::turnSign()
{
    if (!sign) {
        sign = engine.addSprite(signName, resources().getAsset("loading_3"), false, false, false);
        sign->setZ(signZ);
        sign->setPosition(static_cast<float>(engine.getWidth()) - sign->getWidth() - signMargin,
            static_cast<float>(engine.getHeight() - sign->getHeight()) - signMargin);
    }
    const std::uint64_t now = platform::Clock::microseconds();
    if (now - lastFrameUs < frameIntervalUs)
        return;
    sign->setRotation(static_cast<float>(platform::Clock::tickCount() - start) * radiansPerMs);
    engine.render();
    lastFrameUs = now;
}

void ServiceWait::removeSign()
{
    if (sign)
        engine.removeSprite(sign);
    sign = nullptr;
}
