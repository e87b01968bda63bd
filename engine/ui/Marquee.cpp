/*
 * A label that types its text out: each tick reveals one more character until the whole text
 * shows. start joins the engine's marquee pass, and the destructor leaves it. idle means nothing
 * is owed. setTextChars clears it, so the tick that finds the text fully revealed calls finish,
 * which sets idle and runs the callback once.
 */
#include "engine/ui/Marquee.h"

#include "engine/Engine.h"
#include "engine/TextSprite.h"

Marquee::Marquee(Engine* engine, BitmapFont* font, std::uint32_t colour, std::function<void()> finished)
    : Label(engine, font, colour)
{
    start(std::move(finished));
}

Marquee::~Marquee()
{
    engine->removeMarquee(this);
}

void Marquee::start(std::function<void()> finished)
{
    this->finished = std::move(finished);
    idle = true;
    engine->addMarquee(this);
    // One character shows from the start.
    reveal(1);
}

void Marquee::setTextChars(const char* text)
{
    idle = false;
    Label::setTextChars(text);
    reveal(1);
}

void Marquee::setFinished(bool finished)
{
    idle = finished;
}

void Marquee::finish(bool call)
{
    idle = true;
    // finish(false) only marks the marquee idle.
    if (!call || !finished)
        return;
    // A copy, as the callback may delete this marquee.
    const std::function<void()> callback = finished;
    callback();
}

void Marquee::tick()
{
    // For "abc", setTextChars shows 1 character. The next two ticks show 2 and 3, and the third
    // tick after that calls finish.
    if (revealed < textLength())
        reveal(revealed + 1);
    else if (!idle)
        finish(true);
}

void Marquee::showAll()
{
    reveal(textLength());
}

void Marquee::reveal(int characters)
{
    revealed = characters;
    textSprite->setMaxChars(revealed);
}

int Marquee::textLength() const
{
    return static_cast<int>(textSprite->getText().size());
}
