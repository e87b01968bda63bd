#include "engine/Renderable.h"

Renderable::Renderable()
    : z(0)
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
