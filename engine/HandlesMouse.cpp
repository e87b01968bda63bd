/*
 * Default handlers: each ignores its input, a press is reported as not taken and a key gives 0.
 */
#include "engine/HandlesMouse.h"

void HandlesMouse::onMouseMove(int, int)
{
}

bool HandlesMouse::onMouseDown()
{
    return false;
}

void HandlesMouse::onMouseUp()
{
}

void HandlesMouse::onRightButtonDown()
{
}

void HandlesMouse::onRightButtonUp()
{
}

int HandlesMouse::onKey(int)
{
    return 0;
}
