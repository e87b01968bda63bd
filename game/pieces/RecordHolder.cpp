/*
 * Supplies the default answers for pool items: a plain holder is a pool item that matches any
 * record, is never full, single, special or platinum, and does nothing on activation or when
 * turned face up or down. Subclasses override only what differs.
 */
#include "game/pieces/RecordHolder.h"

#include "game/pieces/Record.h"

RecordHolder::RecordHolder(Engine* engine)
    : SpriteContainer(engine)
{
}

void RecordHolder::setPosition(float x, float y)
{
    // Only pool items drag their record along; a holder answering false to isPoolItem leaves its
    // record in place.
    if (isPoolItem() && record)
        record->setPosition(x, y);
    SpriteContainer::setPosition(x, y);
}

bool RecordHolder::isPoolItem() const
{
    return true;
}

bool RecordHolder::isTurntable() const
{
    return false;
}

bool RecordHolder::isCleaner() const
{
    return false;
}

bool RecordHolder::setRecord(Record* caught)
{
    // A second record is refused rather than replacing the first, which makes attachTo return
    // false.
    if (record)
        return false;
    record = caught;
    return true;
}

bool RecordHolder::matches(const Record&) const
{
    return true;
}

bool RecordHolder::isFilled() const
{
    return false;
}

void RecordHolder::clearRecord()
{
    record = nullptr;
}

bool RecordHolder::isSingle() const
{
    return false;
}

bool RecordHolder::isClock() const
{
    return false;
}

void RecordHolder::activate()
{
}

Sprite* RecordHolder::flip()
{
    // A plain holder has one face, so flipping returns the sprite already showing.
    return getSprite();
}

void RecordHolder::turnFaceUp()
{
}

void RecordHolder::turnFaceDown()
{
}

bool RecordHolder::isReady() const
{
    return ready;
}

void RecordHolder::setReady(bool ready)
{
    this->ready = ready;
}

bool RecordHolder::isSpecial() const
{
    return false;
}

bool RecordHolder::isPlatinum() const
{
    return false;
}
