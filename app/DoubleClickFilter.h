#pragma once

class Engine;
class Screen;
class ScreenDeck;

// A double click arrives as two clicks, the second press carrying the
// desktop's count of presses in quick succession at one place. When the
// click before it opened or closed a box (a modal layer), turned the
// guide's page (his OK goes while the next page types, and with the last
// page his bubble goes) or changed the screen, the rest of the double click
// (each later press of it and its release) goes to no one: the press that
// closed a box never reaches what the box uncovered, nor what came up under
// the mouse.
class DoubleClickFilter {
public:
    DoubleClickFilter(const Engine& engine, const ScreenDeck& screens);

    // A press of the left button was read: true when it goes to no one.
    bool dropsPress();
    // A release of the left button was read: true when its press went to
    // no one.
    bool dropsRelease();
    // The release just read clicked the guide's OK button.
    void noteGuidePageTurned() { ++guidePageTurns; }

private:
    // What takes the mouse, as far as a change of it can be told.
    struct Takers {
        unsigned modalLayerChanges;
        unsigned guidePageTurns;
        const Screen* screen;
    };

    Takers takers() const;

    const Engine& engine;
    const ScreenDeck& screens;
    unsigned guidePageTurns = 0;
    Takers atLastPress{0, 0, nullptr};
    bool droppingSequence = false;
    bool pressDropped = false;
};
