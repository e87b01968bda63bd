#include "game/Pindle.h"

Pindle::Pindle(ScreenHost*, Engine*, PlayerState*)
{
}

void Pindle::say(const std::string&, bool, bool)
{
}

void Pindle::nextPage()
{
}

void Pindle::show()
{
}

void Pindle::hide()
{
}

void Pindle::hideBubble()
{
}

void Pindle::setPosition(float, float)
{
}

float Pindle::getY() const
{
    return 0;
}

void Pindle::setZ(int)
{
}

bool Pindle::onMouseDown(int, int)
{
    return false;
}

bool Pindle::onMouseUp(int, int)
{
    return false;
}
