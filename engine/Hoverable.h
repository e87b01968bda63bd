#pragma once

#include "engine/Sprite.h"

#include <string>

// A sprite with a halo: a second sprite that stays centred on it, one z
// above, shown while the mouse is over its owner.
class Hoverable : public Sprite {
public:
    Hoverable(Engine& engine, const std::string& name, Display& display, const std::string& imageFile);
    ~Hoverable() override;

    bool isHoverable() const override;
    void setZ(int z) override;
    void setPosition(float x, float y) override;

    // The halo is the sprite of that asset key; it starts hidden.
    Sprite* addHalo(const std::string& imageKey);
    void showHalo();
    void hideHalo();
    Sprite* getHalo() const { return halo; }
    void removeHalo();

private:
    Engine* engine;
    Sprite* halo = nullptr;
};
