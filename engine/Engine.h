#pragma once

#include "engine/Display.h"
#include "engine/InputDevices.h"
#include "engine/TFunctor.h"
#include "engine/TimerList.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class BitmapFont;
class Fadeable;
class Growable;
class HoverTarget;
class ModalLayer;
class MusicStream;
class Renderable;
class Slidable;
class SoundSample;
class Sprite;
class TextSprite;
class Ticker;
class Timer;

namespace platform {
class Window;
}

// What Engine::render returns after it tried to reset the device.
constexpr int renderResetAttempted = 1000;

// The one owner of the window, the display and the input devices, and of
// everything drawn, played or timed: sprites and text sprites (kept in draw
// order), samples, streams, fonts and timers are owned; controls,
// slidables, fades, growables and marquees are only registered, their
// creators own them. Runs the per-tick passes over them, keeps the controls'
// hover state and renders one frame on request.
class Engine {
public:
    using SpriteList = std::list<std::unique_ptr<Renderable>>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const std::string& getErrorText() const { return errorText; }
    // Keeps at most the first 203 characters.
    void setErrorText(const std::string& text);

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    void setSize(int width, int height);
    bool isWindowed() const { return windowed; }
    // The mode the next window is made in; setWindowed switches a live one.
    void setWindowedFlag(bool windowed) { this->windowed = windowed; }
    Display& getDisplay() { return display; }

    int createWindow();
    int createWindowAndDevice();
    int recreateWindowAndDevice();
    int initialize();
    void setWindowed(bool windowed);
    // Also when there is no window (any more).
    void destroyWindow();
    void minimizeWindow();
    void activateWindow();
    bool isDeviceReady();
    platform::Window* getWindow() const { return window.get(); }

    // Reads the mouse buttons, taking one waiting change of each: once per
    // idle pass, so that every change is seen. The two questions below are
    // answered from this reading.
    void updateInput();
    bool isMouseButtonDown(int button) const;
    bool isMouseButtonUp(int button) const;
    // How many presses in quick succession at one place the button's
    // latest press read ends: 1 for a single click, 2 for a double click's
    // second.
    int getMousePressClicks(int button) const;
    // Stores the position and updates the controls' hover state.
    bool setMousePosition(int x, int y);
    float getMouseX() const { return static_cast<float>(mouse.x); }
    float getMouseY() const { return static_cast<float>(mouse.y); }
    platform::Point getMousePosition() const { return mouse; }

    // Drawables. Sprite constructors' failures (a missing image) propagate.
    Sprite* addSprite(const std::string& name, const std::string& file, bool atFront, bool hoverable, bool highlight);
    // The sprite of an asset key, named after the key.
    Sprite* addSpriteByKey(const std::string& key, bool hoverable = false, bool highlight = false);
    TextSprite* addTextSprite(const std::string& text, BitmapFont* font, float x, float y, std::uint32_t colour,
        int wrapWidth);
    template <class Drawable>
    Drawable* addRenderable(std::unique_ptr<Drawable> renderable)
    {
        Drawable* added = renderable.get();
        sprites.push_back(std::move(renderable));
        return added;
    }
    // Unregisters the sprite's slide and deletes it; a sprite that is not in
    // the list is left alone.
    void removeSprite(Renderable* sprite);
    // With keep the sprite is unlinked and handed back instead of deleted.
    std::unique_ptr<TextSprite> removeTextSprite(TextSprite* textSprite, bool keep = false);
    // The font of those two files, loaded on the first call and shared with
    // every later one. Null (with the error text set) when a part of the
    // font cannot be read; nothing is registered then.
    BitmapFont* addFont(const std::string& bitmapPath, const std::string& metricsPath);
    // The font of the assets key + "_bitmap" and key + "_metrics".
    BitmapFont* addFontByKey(const std::string& key);

    void addControl(HoverTarget* control);
    // Unlinks every registration of the control and, unless kept, deletes
    // it; one that is not in the list is left alone.
    void removeControl(HoverTarget* control, bool keep = false);
    // Every control: hovered when the mouse point is on it, it is enabled
    // and no open modal layer lies above it; then its look follows.
    void updateHover();
    // The boxes open over the screens (ModalLayer opens and closes itself).
    void openModalLayer(const ModalLayer* layer);
    void closeModalLayer(const ModalLayer* layer);
    // How many times a modal layer opened or closed since the engine was
    // made: a change tells that what takes the mouse changed.
    unsigned getModalLayerChanges() const { return modalLayerChanges; }

    void addSlidable(Slidable* slidable);
    void removeSlidable(Slidable* slidable);
    void addFadeable(Fadeable* fadeable);
    void removeFadeable(Fadeable* fadeable);
    void addGrowable(Growable* growable);
    void removeGrowable(Growable* growable);
    void addMarquee(Ticker* marquee);
    void removeMarquee(Ticker* marquee);

    // The per-tick passes. Completion callbacks run after each walk, in the
    // order of arrival; an entry removed by an earlier callback of the same
    // pass is skipped.
    void stepSlides();
    void stepTimedSlides(float elapsedMs);
    void stepGrowth();
    void stepFades();
    void animateSprites();
    // One tick of every marquee. A marquee removed by an earlier one's
    // callback is not ticked.
    void tickMarquees();

    // Timers: the newest is polled first. A timer may be removed at any
    // time, also from inside its own callback.
    Timer* addTimer(std::uint32_t interval, bool repeat, std::function<void()> callback);
    Timer* addObjectTimer(std::uint32_t interval, bool repeat, std::unique_ptr<TFunctor> functor, int argument);
    void removeTimer(Timer* timer);
    int updateTimers();
    void delayTimers(float milliseconds);
    bool hasTimer(const Timer* timer) const;
    // The timers still to fire (cancelled ones are not counted).
    std::size_t timerCount() const;

    // Samples are shared by key, streams by file name; load failures throw.
    SoundSample* addSample(const std::string& file, const std::string& key, bool loop);
    void removeSample(SoundSample* sample);
    MusicStream* addStream(const std::string& file, bool loop);
    void pauseAllSamples();
    void resumeAllSamples();

    // One frame: 0 after presenting it or while the device is lost,
    // renderResetAttempted after resetting it, resultFailed when drawing failed.
    int render();
    // Draw order: lower z first; equal z, lower y first.
    static bool spriteOrder(const Renderable* a, const Renderable* b);
    // How an image sprite is drawn: its frame's source rectangle (cropped to
    // the visible width fraction; one pixel shorter at a fractional y, one
    // narrower at a fractional width), scale, rotation about its centre,
    // position and colour.
    static platform::ImageDrawing imageDrawing(const Sprite& sprite);
    void sortSprites();
    // Every registered drawable in the order a frame draws it (sorted, text
    // runs font by font), visible or not.
    std::vector<const Renderable*> drawOrder();
    const SpriteList& getSprites() const { return sprites; }
    const std::list<std::unique_ptr<BitmapFont>>& getFonts() const { return fonts; }
    const std::list<std::unique_ptr<MusicStream>>& getStreams() const { return streams; }

    void freeVolatileResources();
    void initVolatileResources();

private:
    static constexpr std::size_t errorTextLength = 203;

    class PassScope;
    // Whether a pass steps the text sprites of the sprite list.
    enum class TextSprites { Stepped, Skipped };

    void setWindowIcon();
    static void logMissingSoundDevice();
    int renderFrame();
    int renderSprites();
    void renderTextSprites(const std::vector<Renderable*>& run);
    int renderSpriteList(const std::vector<Renderable*>& run);
    int drawImage(Sprite& sprite);
    // Cuts the sorted sprite list into runs of text and of images.
    template <class Visit>
    bool forEachRun(Visit visit);
    // Steps the sprites and the extra list, then runs the callbacks of those
    // that arrived.
    template <class Part, class Step>
    void runPass(std::list<Part*>& extra, TextSprites text, Step step);
    // Unlinks the entry from the list, noting it for a pass under way.
    template <class Part>
    void unregister(std::list<Part*>& list, Part* part);
    void noteRemoved(const void* entry);
    bool wasRemovedInPass(const void* entry) const;

    SpriteList sprites;
    std::list<std::unique_ptr<SoundSample>> samples;
    std::list<std::unique_ptr<MusicStream>> streams;
    std::list<std::unique_ptr<BitmapFont>> fonts;
    TimerList timerList;
    std::list<HoverTarget*> controls;
    std::vector<const ModalLayer*> modalLayers;
    unsigned modalLayerChanges = 0;
    std::list<Slidable*> slidables;
    std::list<Fadeable*> fades;
    std::list<Growable*> growables;
    std::list<Ticker*> marquees;
    int width = 1024;
    int height = 768;
    Display display;
    std::unique_ptr<InputDevices> inputDevices;
    std::unique_ptr<platform::Window> window;
    std::string errorText;
    platform::Point mouse;
    bool windowed = true;

    // While completion callbacks run: what they removed from the engine.
    int passDepth = 0;
    std::vector<const void*> removedInPass;
    std::vector<Renderable*> run;
};
