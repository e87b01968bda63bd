#pragma once

#include "engine/Engine.h"

#include <memory>

// Gives a drawable back to the engine that owns it. With EngineOwned an
// object holds the sprites it registered like its own members, so they go
// when it goes, also when its constructor fails half-way.
struct ReturnToEngine {
    Engine* engine = nullptr;

    void operator()(Renderable* drawable) const
    {
        if (engine)
            engine->removeSprite(drawable);
    }
};

template <class Drawable>
using EngineOwned = std::unique_ptr<Drawable, ReturnToEngine>;

template <class Drawable>
EngineOwned<Drawable> engineOwned(Engine* engine, Drawable* drawable)
{
    return EngineOwned<Drawable>(drawable, ReturnToEngine{engine});
}
