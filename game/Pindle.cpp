#include "game/Pindle.h"

#include "engine/Utilities.h"

#include <vector>

Pindle::Pindle(ScreenHost*, Engine*, PlayerState*)
{
}

void Pindle::say(const std::string& text, bool, bool)
{
    std::vector<std::string> said;
    splitString(text, "|", said);
    pages.insert(pages.end(), said.begin(), said.end());
}

void Pindle::nextPage()
{
    if (!pages.empty())
        pages.pop_front();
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
