/*
 * Counts the drawables made in a file-wide counter, so each new one gets the next serial, the
 * first being 1; z starts at 0.
 */
#include "engine/Renderable.h"

namespace {

std::uint64_t drawablesMade = 0;

}

Renderable::Renderable()
    : z(0)
    , serial(++drawablesMade)
{
}

bool Renderable::isText() const
{
    return false;
}

void Renderable::setZ(int z)
{
    this->z = z;
}

int Renderable::getZ() const
{
    return z;
}
