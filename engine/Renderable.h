#pragma once

#include "engine/Fadeable.h"
#include "engine/Growable.h"
#include "engine/Slidable.h"

// Whatever the engine draws: scale, position and colour, each with its own
// motion, plus a z-order. Drawn in ascending z; visibility belongs to the
// derived classes.
class Renderable : public Growable, public Slidable, public Fadeable {
public:
    Renderable();
    virtual ~Renderable() = default;

    virtual bool isText() const;
    virtual void setZ(int z);
    virtual int getZ() const;
    virtual bool isVisible() const = 0;

private:
    int z;
};
