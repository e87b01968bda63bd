#pragma once

#include "covers/RequestWaitListener.h"

#include <cstdint>

class Engine;
class Sprite;

// What the player sees and can do while the game waits for the album
// service (the connection test, a load of covers, a list id's test, a store
// page): the window's close and the quit message end the game at once, and
// once a wait has lasted a second a record turns in the window's corner,
// drawn again at the display's pace, so the screen shows that the game is
// at work. The other messages wait for the loop.
class ServiceWait final : public RequestWaitListener {
public:
    explicit ServiceWait(Engine& engine);
    ~ServiceWait() override;
    ServiceWait(const ServiceWait&) = delete;
    ServiceWait& operator=(const ServiceWait&) = delete;

    void waitBegins() override;
    bool keepWaiting() override;
    void waitEnds() override;

    // Whether the player asked to end the game; once he has, it stays so
    // (where the game really runs the process has ended by then).
    bool endRequested();
    // When the outermost wait began; now when none runs.
    std::uint32_t startMs() const;

private:
    void turnSign();
    void removeSign();

    Engine& engine;
    int depth = 0;
    std::uint32_t start = 0;
    bool ending = false;
    Sprite* sign = nullptr;
    std::uint64_t lastFrameUs = 0;
};
