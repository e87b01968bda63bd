/*
 * Tracks whether the layer is open and tells the engine of each change. After each open or close,
 * and after a z change while open, it runs the hover pass. Opening an open layer or closing a
 * closed one does nothing.
 */
#include "engine/ModalLayer.h"

#include "engine/Engine.h"

ModalLayer::ModalLayer(Engine& engine, int z)
    : engine(&engine)
    , z(z)
{
}

ModalLayer::~ModalLayer()
{
    if (opened)
        engine->closeModalLayer(this);
}

void ModalLayer::open()
{
    if (opened)
        return;
    opened = true;
    engine->openModalLayer(this);
    engine->updateHover();
}

void ModalLayer::close()
{
    if (!opened)
        return;
    opened = false;
    engine->closeModalLayer(this);
    engine->updateHover();
}

void ModalLayer::setZ(int z)
{
    this->z = z;
    if (opened)
        engine->updateHover();
}
