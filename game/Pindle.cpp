/*
 * Every guide operation here is empty: nothing is drawn or said, no page is ever queued, and both
 * mouse handlers decline the click.
 */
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

void Pindle::goAway()
{
}

void Pindle::comeBack()
{
}

bool Pindle::hasPagesQueued() const
{
    return false;
}

void Pindle::strollTo(float, float, float)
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
