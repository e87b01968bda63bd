#pragma once

#include "engine/Ticker.h"
#include "engine/ui/Label.h"

#include <functional>

// A label that types its text out one character per tick of the engine's
// marquee pass and reports once, through its callback, on the tick after
// the whole text is shown.
class Marquee : public Label, public Ticker {
public:
    Marquee(Engine* engine, BitmapFont* font, std::uint32_t colour, std::function<void()> finished);
    // Leaves the engine's marquee pass.
    ~Marquee() override;

    // Stores the callback and joins the engine's marquee pass; nothing is
    // being typed until a text comes through setTextChars.
    void start(std::function<void()> finished);
    // The reveal starts again from the first character.
    void setTextChars(const char* text) override;
    // True: nothing (more) to report.
    void setFinished(bool finished) override;
    // Nothing more to report; calls the callback when asked to.
    virtual void finish(bool call);

    void tick() override;
    // Every character at once; the next tick reports the end.
    void showAll();

private:
    void reveal(int characters);
    int textLength() const;

    int revealed = 1;
    std::function<void()> finished;
    bool idle = true;
};
