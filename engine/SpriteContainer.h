#pragma once

#include "engine/Fadeable.h"
#include "engine/Growable.h"
#include "engine/Slidable.h"

#include <cstdint>
#include <functional>

class Engine;
class Sprite;

// The base of composites drawn around one main sprite: slides, growth and
// fades of the container move, scale and colour its main sprite. Derived
// classes create the main sprite through the engine and override position,
// visibility and z to carry their other parts along. The container's slides
// are stepped by the engine, with which it registers itself.
class SpriteContainer : public Slidable, public Growable, public Fadeable {
public:
    explicit SpriteContainer(Engine* engine);
    // Gives the main sprite back to the engine.
    virtual ~SpriteContainer();
    SpriteContainer(const SpriteContainer&) = delete;
    SpriteContainer& operator=(const SpriteContainer&) = delete;

    float getX() const override;
    float getY() const override;
    void setPosition(float x, float y) override;

    virtual Sprite* getSprite() const;
    virtual bool containsPoint(int left, int top, int right, int bottom) const;
    virtual bool overlaps(const Sprite* sprite) const;
    virtual bool intersectsRect(float left, float top, float right, float bottom) const;
    virtual void hide();
    virtual void show();
    virtual void setZ(int z);
    virtual int getZ() const;
    bool isVisible() const;

    float getScaleX() const override;
    float getScaleY() const override;
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;

    // The main sprite fades, and calls the callback when it arrives.
    void fade(std::uint32_t argb, float speed, std::function<void()> callback) override;
    std::uint32_t getColour() const override;
    void setColour(std::uint32_t argb) override;

protected:
    Engine* engine;
    Sprite* mainSprite = nullptr;
};
