#pragma once

#include "engine/SpriteContainer.h"

class Record;

// Whatever the player drags out of the item pool: album covers, turntables,
// clocks and cleaners. The pool, the boxes, the drag code and the records
// tell the items apart through its questions. A holder never owns the
// record it holds: the playing screen's falling list does.
class RecordHolder : public SpriteContainer {
public:
    explicit RecordHolder(Engine* engine);

    // A pool item that holds a record carries it along.
    void setPosition(float x, float y) override;

    Record* getRecord() const { return record; }
    bool hasRecord() const { return record != nullptr; }

    virtual bool isPoolItem() const;
    virtual bool isTurntable() const;
    virtual bool isCleaner() const;
    // Takes the record; a holder that already holds one refuses.
    virtual bool setRecord(Record* record);
    virtual bool matches(const Record& record) const;
    virtual bool isFilled() const;
    virtual void clearRecord();
    virtual bool isSingle() const;
    virtual bool isClock() const;
    virtual void activate();
    // The sprite now showing.
    virtual Sprite* flip();
    virtual void turnFaceUp();
    virtual void turnFaceDown();
    virtual bool isReady() const;
    virtual void setReady(bool ready);
    virtual bool isSpecial() const;
    virtual bool isPlatinum() const;

private:
    Record* record = nullptr;
    bool ready = true;
};
