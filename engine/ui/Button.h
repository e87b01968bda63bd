#pragma once

#include "engine/SpriteContainer.h"
#include "engine/ui/Control.h"

#include <string>

class SoundSample;
class TFunctor;

// A clickable image with three looks side by side in its picture: normal,
// hover and pressed. A press on it plays its press sound; releasing the
// mouse over it clicks it. The engine's hover pass sets its hovered flag.
class Button : public SpriteContainer, public Control {
public:
    // The click callback is not owned; null for none.
    Button(Engine* engine, const std::string& imageKey, TFunctor* clickCallback);
    ~Button() override;

    virtual void lookNormal();
    // Plays the hover sounds when the look changes to it, the button is
    // visible and enabled.
    virtual void lookHover();
    virtual void lookPressed();
    // True when the press was taken.
    virtual bool onMouseDown(int x, int y);
    // True when it clicked.
    virtual bool onMouseUp(int x, int y);
    virtual void clearPressed();
    void updateLook() override;
    // The main sprite's box and z: the hover pass and the container see the
    // same.
    bool intersectsRect(float left, float top, float right, float bottom) const override;
    int getZ() const override;

    void showAndEnable();
    void hideAndDisable();
    void setVisibilityFollowsEnabling(bool follows) { visibilityFollowsEnabling = follows; }

    // The button's own sounds (not owned; null for none), played before the
    // default ones.
    void setHoverSample(SoundSample* sample) { hoverSample = sample; }
    void setPressSample(SoundSample* sample) { pressSample = sample; }

    // The sounds of every button, set by the main menu. The engine owns the
    // samples: whoever destroys an engine clears these first.
    static void setDefaultHoverSample(SoundSample* sample);
    static void setDefaultPressSample(SoundSample* sample);

protected:
    enum Look { normalLook = 0, hoverLook = 1, pressedLook = 2 };

    bool hits(int x, int y) const;
    // A press over the button: pressed, its look and press sounds; true when hit.
    bool pressIfHit(int x, int y);
    // Ends a press: no longer pressed, its look updated; true when over it.
    bool releaseOver(int x, int y);

private:
    SoundSample* hoverSample = nullptr;
    SoundSample* pressSample = nullptr;
    TFunctor* clickCallback;
    bool visibilityFollowsEnabling = false;
};
