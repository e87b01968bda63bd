#pragma once

#include "engine/Fadeable.h"
#include "engine/Growable.h"
#include "engine/Slidable.h"

#include <cstdint>

// Whatever the engine draws: scale, position and colour, each with its own
// motion, plus a z-order. Drawn in ascending z; visibility belongs to the
// derived classes. Each drawable made in the run has a serial number of its
// own, which tells drawables apart in a scene dump.
class Renderable : public Growable, public Slidable, public Fadeable {
public:
    Renderable();
    virtual ~Renderable() = default;

    virtual bool isText() const;
    virtual void setZ(int z);
    virtual int getZ() const;
    virtual bool isVisible() const = 0;
    std::uint64_t getSerial() const { return serial; }

private:
    int z;
    std::uint64_t serial;
};
