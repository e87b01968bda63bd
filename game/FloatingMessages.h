#pragma once

#include "engine/PendingTimers.h"

#include <string>
#include <vector>

class Engine;
class Sprite;

// The pictures that float up from a record and fade away: the gold and
// platinum catches' messages and the drop bonus's. Each goes a while after
// it has faded; those still up go with the set.
class FloatingMessages {
public:
    explicit FloatingMessages(Engine& engine);
    ~FloatingMessages();
    FloatingMessages(const FloatingMessages&) = delete;
    FloatingMessages& operator=(const FloatingMessages&) = delete;

    // The picture of the asset key with its top-left corner at (x, y).
    void show(const std::string& key, float x, float y, int z);
    // The same, centred horizontally on x.
    void showCentredOn(const std::string& key, float x, float y, int z);
    const std::vector<Sprite*>& shown() const { return messages; }

private:
    Sprite* add(const std::string& key, int z);
    void start(Sprite* message, float x, float y);
    void remove(Sprite* message);

    Engine* engine;
    std::vector<Sprite*> messages;
    PendingTimers timers;
};
