#pragma once

#include "game/pieces/Record.h"

// A half-size record that only single covers take.
class Single : public Record {
public:
    Single(int level, Engine* engine, const std::list<RecordHolder*>& poolHolders,
        const std::list<Record*>& fallingRecords, bool allowRogue);

    bool isSingle() const override;
};
