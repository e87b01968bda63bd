#pragma once

#include "engine/PendingTimers.h"

#include <string>
#include <vector>

class Engine;
class Sprite;

// The pictures that float up from a record and fade away: the gold and
// platinum catches' messages and the drop bonus's. Each goes a while after
// it has faded; those still up go when the owner clears them, and with the
// set. Made under the owner's timers, their stay is held with them.
class FloatingMessages {
public:
    explicit FloatingMessages(PendingTimers& ownerTimers);
    ~FloatingMessages();
    FloatingMessages(const FloatingMessages&) = delete;
    FloatingMessages& operator=(const FloatingMessages&) = delete;

    // The picture of the asset key with its top-left corner at (x, y).
    void show(const std::string& key, float x, float y, int z);
    // The same, centred horizontally on x.
    void showCentredOn(const std::string& key, float x, float y, int z);
    const std::vector<Sprite*>& shown() const { return messages; }
    void clear();

private:
    Sprite* add(const std::string& key, int z);
    void start(Sprite* message, float x, float y);
    void remove(Sprite* message);

    Engine* engine;
    std::vector<Sprite*> messages;
    PendingTimers timers;
};
