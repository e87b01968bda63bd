/*
 * Forwards the container's position, scale, colour, visibility, z and hit tests to its main
 * sprite, so each of these needs a derived class to have set mainSprite first. The constructor
 * registers the container with the engine as slidable, and the destructor undoes that before
 * handing the sprite back.
 */
#include "engine/SpriteContainer.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"

SpriteContainer::SpriteContainer(Engine* engine)
    : engine(engine)
{
    // From here on the engine steps this container's slides; the removal in the destructor pairs
    // with this call.
    engine->addSlidable(this);
}

SpriteContainer::~SpriteContainer()
{
    // Unregistered first, so the engine no longer steps this container's slides while its main
    // sprite is being taken away.
    engine->removeSlidable(this);
    engine->removeSprite(mainSprite);
    mainSprite = nullptr;
}

float SpriteContainer::getX() const
{
    return mainSprite->getX();
}

float SpriteContainer::getY() const
{
    return mainSprite->getY();
}

void SpriteContainer::setPosition(float x, float y)
{
    mainSprite->setPosition(x, y);
}

Sprite* SpriteContainer::getSprite() const
{
    return mainSprite;
}

bool SpriteContainer::containsPoint(int left, int top, int right, int bottom) const
{
    // The integer bounds become floats for the sprite's own test, where edges that only touch
    // still count as a hit.
    return mainSprite->intersectsRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
        static_cast<float>(bottom));
}

bool SpriteContainer::overlaps(const Sprite* sprite) const
{
    return mainSprite->overlaps(sprite);
}

bool SpriteContainer::intersectsRect(float left, float top, float right, float bottom) const
{
    return mainSprite->intersectsRect(left, top, right, bottom);
}

void SpriteContainer::hide()
{
    mainSprite->hide();
}

void SpriteContainer::show()
{
    mainSprite->show();
}

void SpriteContainer::setZ(int z)
{
    mainSprite->setZ(z);
}

int SpriteContainer::getZ() const
{
    return mainSprite->getZ();
}

bool SpriteContainer::isVisible() const
{
    return mainSprite->isVisible();
}

float SpriteContainer::getScaleX() const
{
    return mainSprite->getScaleX();
}

float SpriteContainer::getScaleY() const
{
    return mainSprite->getScaleY();
}

void SpriteContainer::setScaleX(float scale)
{
    mainSprite->setScaleX(scale);
}

void SpriteContainer::setScaleY(float scale)
{
    mainSprite->setScaleY(scale);
}

void SpriteContainer::fade(std::uint32_t argb, float speed, std::function<void()> callback)
{
    // The qualified name calls Fadeable's implementation on the sprite directly, without virtual
    // dispatch, so any override further down the sprite's classes is skipped.
    mainSprite->Fadeable::fade(argb, speed, std::move(callback));
}

std::uint32_t SpriteContainer::getColour() const
{
    return mainSprite->getColour();
}

void SpriteContainer::setColour(std::uint32_t argb)
{
    mainSprite->setColour(argb);
}
