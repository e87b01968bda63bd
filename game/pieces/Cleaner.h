#pragma once

#include "game/pieces/RecordHolder.h"

// The 45 adapter: dropped on a column it clears broken records there; a
// platinum one clears the whole column.
class Cleaner : public RecordHolder {
public:
    Cleaner(Engine* engine, bool platinum);

    bool isCleaner() const override;
    bool isPlatinum() const override;

private:
    bool platinum;
};
