#pragma once

#include "engine/HandlesMouse.h"
#include "engine/PendingTimers.h"
#include "engine/Slidable.h"

#include <memory>
#include <string>

class Engine;
class ModalLayer;
class QuillDialogBox;
class PlayerState;
class ScreenHost;
class Sprite;

// A full-window view of the game. Only the current screen (the screen
// deck's) gets input and the per-frame update; a screen that is not current
// may still be drawn. A screen owns what it shows and the timers it starts:
// hidden, it draws nothing and its timers wait until it shows again. A
// screen can slide like a sprite group. A dialog box opened on a screen takes
// the screen's mouse buttons and keys until it is closed.
class Screen : public HandlesMouse, public Slidable {
public:
    Screen(ScreenHost* application, Engine* engine, PlayerState* player);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The input operations are HandlesMouse's. With a dialog open it takes
    // the presses, releases and keys (a key counts as taken, 1); otherwise
    // nothing is taken.
    bool onMouseDown() override;
    void onMouseUp() override;
    int onKey(int code) override;
    virtual void update(float milliseconds);
    // Showing resumes the screen's timers; hiding holds them.
    virtual void show();
    virtual void hide();
    virtual bool isShown() const;
    virtual void pause();
    virtual void resume();
    virtual bool isGameScreen() const;
    // Held while the guide speaks over the screen.
    virtual void setHeld(bool held);
    // The player switched between full screen and a window (Alt+Enter)
    // while this screen was current.
    virtual void windowModeChanged();
    // The prefix of the properties that place the guide while he speaks
    // over this screen (for an item's lesson when asked): where he stands,
    // where his bubble and OK button go.
    virtual std::string guidePlace(bool lesson) const;
    static constexpr const char* defaultGuidePlace = "pindle";
    static constexpr const char* lessonGuidePlace = "pindle_left";
    // From transparent to opaque, and back ending hidden, at the property
    // fadeSpeed.
    virtual void fadeIn();
    virtual void fadeOut();

    float getX() const override;
    float getY() const override;
    void setPosition(float x, float y) override;

    ScreenHost* getApplication() const { return application; }
    // The engine's slide, growth and fade passes, driven by the slide timer.
    void stepEngineEffects();
    bool isPaused() const { return paused; }
    bool isHeld() const { return held; }

    // The open dialog (one at a time; one already open is closed first).
    void openDialog(std::unique_ptr<QuillDialogBox> dialog);
    // Hides the open dialog at once; it is deleted once the idle pass is
    // over, so that its own button may close it.
    void closeDialog();
    QuillDialogBox* getOpenDialog() const { return dialog.get(); }

protected:
    // fadeIn and fadeOut for one sprite: fading out ends in hide().
    void fadeSpriteIn(Sprite& sprite);
    void fadeSpriteOut(Sprite& sprite);
    // A dialog-like screen is laid out centred on the 1024 by 768 screen by
    // its background's size.
    void centreOnScreen(const Sprite& background);
    // A screen that is a box over others (its background at z): while it
    // shows, no control below z lights up under the mouse.
    void coverWhatLiesBelow(int z);

    Engine* engine;
    ScreenHost* application;
    PlayerState* player;
    bool paused = false;
    bool held = false;
    float x = 0;
    float y = 0;
    bool shown = true;
    // What fadeIn and fadeOut fade; set by each screen.
    Sprite* screenSprite = nullptr;
    // The timers the screen starts, and under them those of what it owns.
    PendingTimers timers;

private:
    std::unique_ptr<QuillDialogBox> dialog;
    std::unique_ptr<ModalLayer> modalLayer;
};
