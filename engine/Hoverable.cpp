/*
 * Keeps a halo sprite, made by the engine from an asset key, tied to its owner. setZ keeps the
 * halo one above the owner, setPosition keeps it centred, and the destructor hands it back to the
 * engine.
 */
#include "engine/Hoverable.h"

#include "engine/Engine.h"

Hoverable::Hoverable(Engine& engine, const std::string& name, Display& display, const std::string& imageFile)
    : Sprite(name, display, imageFile, false)
    , engine(&engine)
{
}

Hoverable::~Hoverable()
{
    removeHalo();
}

bool Hoverable::isHoverable() const
{
    return true;
}

void Hoverable::setZ(int z)
{
    Sprite::setZ(z);
    if (halo)
        halo->setZ(z + 1);
}

void Hoverable::setPosition(float x, float y)
{
    Sprite::setPosition(x, y);
    if (!halo)
        return;
    const int widthDifference = static_cast<int>(halo->getWidth() - getWidth());
    // Halving truncates: a 40 by 41 halo over a 30 by 31 owner gives offsets 10 / 2 = 5 and (40 -
    // 31) / 2 = 4.
    const int heightDifference = (halo->getHeight() - 1) - getHeight();
    halo->setPosition(x - static_cast<float>(widthDifference / 2), y - static_cast<float>(heightDifference / 2));
}

Sprite* Hoverable::addHalo(const std::string& imageKey)
{
    removeHalo();
    halo = engine->addSpriteByKey(imageKey, false, false);
    // Re-applies the owner's z so the new halo sits one above it.
    setZ(getZ());
    halo->hide();
    return halo;
}

void Hoverable::showHalo()
{
    if (halo)
        halo->show();
}

void Hoverable::hideHalo()
{
    if (halo)
        halo->hide();
}

void Hoverable::removeHalo()
{
    if (halo)
        engine->removeSprite(halo);
    // Cleared so a later removeHalo or the destructor does not hand the same sprite back twice.
    halo = nullptr;
}
