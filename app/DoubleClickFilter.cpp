/*
 * Decides for each left-button press whether it and its release go to no one, by comparing what
 * takes the mouse now with what took it at the previous press.
 */
#include "app/DoubleClickFilter.h"

#include "engine/Engine.h"
#include "shell/ScreenDeck.h"

namespace {

constexpr int leftButton = 0;

}

DoubleClickFilter::DoubleClickFilter(const Engine& engine, const ScreenDeck& screens)
    : engine(engine)
    , screens(screens)
{
}

bool DoubleClickFilter::dropsPress()
{
    const Takers now = takers();
    const bool continuesClick = engine.getMousePressClicks(leftButton) > 1;
    const bool takersChanged = now.modalLayerChanges != atLastPress.modalLayerChanges
        || now.guidePageTurns != atLastPress.guidePageTurns || now.screen != atLastPress.screen;
    // A press with count 2 after a screen change drops; a third press drops on with no new change;
    // a count of 1 ends the dropping.
    droppingSequence = continuesClick && (droppingSequence || takersChanged);
    atLastPress = now;
    pressDropped = droppingSequence;
    return pressDropped;
}

bool DoubleClickFilter::dropsRelease()
{
    const bool dropped = pressDropped;
    pressDropped = false;
    return dropped;
}

DoubleClickFilter::Takers DoubleClickFilter::takers() const
{
    return {engine.getModalLayerChanges(), guidePageTurns, screens.getCurrent()};
}
