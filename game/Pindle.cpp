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

void Pindle::hide()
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
