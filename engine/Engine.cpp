/*
 * Runs the engine's window, display, input, sound and drawing. Sprites, fonts, samples and streams
 * are owned in lists. Controls and animated parts are only registered by pointer. Each per-tick
 * pass steps every part first and then runs the completion callbacks of those that arrived.
 * PassScope and removedInPass let a callback remove entries without a later callback touching
 * them. render checks the device state, and only when it is Ready does it sort the sprites by z
 * and then y. It then cuts them into runs of image and text sprites, draws images through the
 * renderer and text font by font, and presents.
 */
#include "engine/Engine.h"

#include "engine/BitmapFont.h"
#include "engine/DebugLog.h"
#include "engine/HoverTarget.h"
#include "engine/Hoverable.h"
#include "engine/ModalLayer.h"
#include "engine/MusicStream.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/Ticker.h"
#include "engine/Utilities.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Paths.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The colour every frame is cleared to, opaque white; render clears before it looks at the device
// state, so this happens in the lost and reset states too.
constexpr std::uint32_t frameBackground = 0xFFFFFFFF;
// How long render sleeps per call while the device is lost, so the loop does not spin while no
// reset is possible.
constexpr std::uint32_t lostDeviceWaitMs = 500;
constexpr const char* windowIconFile = "data\\images\\icon.png";

void logLine(const char* line)
{
    mainLog().write(line);
}

// Each entry is a unique_ptr, so &*entry is the raw address it holds; this is compared with
// wanted. Returns end() when nothing matches.
template <class Entry, class Pointer>
typename std::list<Entry>::iterator findEntry(std::list<Entry>& list, const Pointer* wanted)
{
    return std::find_if(list.begin(), list.end(), [wanted](const Entry& entry) { return &*entry == wanted; });
}

// The run's text sprites that draw with the font; with null, those without one.
template <class Visit>
void forEachTextUsing(const std::vector<Renderable*>& run, const BitmapFont* font, Visit visit)
{
    // The static_cast assumes every entry is a TextSprite. forEachRun only hands over runs whose
    // entries all report isText, and callers pass only those text runs.
    for (Renderable* entry : run) {
        auto* text = static_cast<TextSprite*>(entry);
        if (text->usesFont(font))
            visit(*text);
    }
}

// True for 3.0, false for 3.5; imageDrawing trims a pixel from the source rectangle for fractional
// values.
bool isWhole(float value)
{
    return std::floor(value) == value;
}

}

// Marks the time completion callbacks run, so removals are remembered.
class Engine::PassScope {
public:
    // Passes can nest when a callback starts another pass. Only the outermost scope clears the
    // removal list on leaving, so an outer pass still sees what inner callbacks removed.
    explicit PassScope(Engine& engine)
        : engine(engine)
    {
        ++engine.passDepth;
    }
    ~PassScope()
    {
        if (--engine.passDepth == 0)
            engine.removedInPass.clear();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    Engine& engine;
};

// A failed input start does not throw; it only sets the error text, so the caller must check
// getErrorText.
Engine::Engine()
{
    logLine("Constructing Engine");
    logLine("Initializing DirectInput.");
    inputDevices = std::make_unique<InputDevices>();
    if (!inputDevices->initDirectInput())
        setErrorText("Could not initialize Direct Input");
}

Engine::~Engine()
{
    logLine("Destroying Engine");
    // Sprites give their companions back through the engine while they go;
    // those are found in no list and go with the rest.
    SpriteList doomed;
    // The swap empties sprites before any destructor runs, so a removeSprite call from a dying
    // sprite finds nothing and returns.
    doomed.swap(sprites);
    doomed.clear();
    samples.clear();
    streams.clear();
    fonts.clear();
    timerList.clear();
    // Audio output stops only after the samples and streams that use it are gone.
    platform::audio::stop();
    inputDevices->release();
    inputDevices.reset();
    // The display leaves full screen before its device is released.
    display.setWindowed(true);
    display.release();
    if (window)
        window->hide();
    // The registration lists hold pointers they do not own, so clearing them only forgets them.
    controls.clear();
    slidables.clear();
    fades.clear();
    growables.clear();
    marquees.clear();
}

void Engine::setErrorText(const std::string& text)
{
    // substr clamps at the end: a 300-character text keeps its first 203, and a shorter one is
    // kept whole.
    errorText = text.substr(0, errorTextLength);
}

void Engine::setSize(int width, int height)
{
    this->width = width;
    this->height = height;
}

int Engine::createWindow()
{
    logLine("Making Window");
    // Any earlier window goes first, and destroyWindow releases its device before it, so calling
    // this again replaces both.
    destroyWindow();
    std::string error;
    // The window is full screen when windowed is false; on failure it is null and error holds the
    // reason.
    window = platform::Window::create("Vintra", width, height, !windowed, error);
    if (!window) {
        mainLog().writeString(error);
        return resultFailed;
    }
    setWindowIcon();
    window->show();
    return resultOk;
}

// The window goes without an icon when the picture cannot be read.
void Engine::setWindowIcon()
{
    std::string error;
    const auto icon = platform::Image::load(platform::resolvePath(windowIconFile).string(), &error, false);
    if (icon)
        window->setIcon(*icon);
    else
        mainLog().writeString(std::string("Cannot load the window icon ") + windowIconFile + ": " + error);
}

int Engine::createWindowAndDevice()
{
    if (createWindow() < 0) {
        logLine("Could not create window.");
        setErrorText("Could not create window.");
        return resultFailed;
    }
    // The display gets the raw window pointer without owning it; destroyWindow releases the
    // display before the window for this reason.
    display.configure(window.get(), windowed, width, height);
    logLine("Initializing Direct3D.");
    if (display.init() < 0) {
        setErrorText(display.getErrorText());
        return resultFailed;
    }
    return resultOk;
}

int Engine::recreateWindowAndDevice()
{
    // createWindowAndDevice already destroys any existing window and device first, so this makes
    // both anew.
    return createWindowAndDevice();
}

int Engine::initialize()
{
    logLine("Initializing Engine");
    logLine("Activating Window");
    if (window)
        window->activate();
    logLine("Initializing Mouse.");
    // The mouse gets the engine; a failure here returns without setting the error text.
    if (!inputDevices->initMouse(*this)) {
        logLine("Unsuccessful initialization of mouse.");
        return resultFailed;
    }
    logLine("Initializing BASS");
    if (!platform::audio::start()) {
        setErrorText("Can't initialize digital sound system.");
        return resultFailed;
    }
    mainLog().writeString(platform::audio::outputDescription());
    logMissingSoundDevice();
    logLine("Initialized Engine Properly");
    return resultOk;
}

// What the sound libraries said while they found no device belongs in the
// log, not in front of the player.
void Engine::logMissingSoundDevice()
{
    std::vector<std::string> lines;
    splitString(platform::audio::missingDeviceReport(), "\n", lines);
    for (const std::string& line : lines) {
        if (!line.empty())
            mainLog().writeString(line);
    }
}

void Engine::setWindowed(bool windowed)
{
    // Without a window only the display and the flag change.
    if (window)
        window->setFullScreen(!windowed, width, height);
    display.setWindowed(windowed);
    this->windowed = windowed;
}

void Engine::destroyWindow()
{
    // The device draws into the window, so it goes first.
    display.release();
    window.reset();
}

void Engine::minimizeWindow()
{
    if (window)
        window->minimise();
}

void Engine::activateWindow()
{
    logLine("Activating Window");
    if (window)
        window->activate();
}

bool Engine::isDeviceReady()
{
    // Only Ready counts; Lost and NeedsReset both answer false.
    return display.testCooperativeLevel() == platform::DeviceState::Ready;
}

void Engine::updateInput()
{
    inputDevices->update();
}

bool Engine::isMouseButtonDown(int button) const
{
    return inputDevices->isMouseButtonDown(button);
}

bool Engine::isMouseButtonUp(int button) const
{
    return inputDevices->isMouseButtonUp(button);
}

int Engine::getMousePressClicks(int button) const
{
    return inputDevices->pressClicks(button);
}

bool Engine::setMousePosition(int x, int y)
{
    // Always returns true; the hover state follows at once rather than on the next tick.
    mouse = platform::Point{x, y};
    updateHover();
    return true;
}

void Engine::updateHover()
{
    const auto x = static_cast<float>(mouse.x);
    const auto y = static_cast<float>(mouse.y);
    // floor becomes the highest z of any open modal layer, or INT_MIN when none is open, so then
    // every control qualifies. With layers at z 10 and 20, a control at z 15 cannot be hovered and
    // one at z 20 can.
    int floor = std::numeric_limits<int>::min();
    for (const ModalLayer* layer : modalLayers)
        floor = std::max(floor, layer->getZ());
    for (HoverTarget* control : controls) {
        // The zero-size rectangle x,y,x,y tests the mouse point itself. updateLook runs for every
        // control, hovered or not.
        control->setHovered(control->getZ() >= floor && control->intersectsRect(x, y, x, y) && control->isEnabled());
        control->updateLook();
    }
}

void Engine::openModalLayer(const ModalLayer* layer)
{
    // The counter grows on every call. A layer opened twice is listed twice, and a single close
    // erases both copies.
    modalLayers.push_back(layer);
    ++modalLayerChanges;
}

void Engine::closeModalLayer(const ModalLayer* layer)
{
    modalLayers.erase(std::remove(modalLayers.begin(), modalLayers.end(), layer), modalLayers.end());
    ++modalLayerChanges;
}

Sprite* Engine::addSprite(const std::string& name, const std::string& file, bool atFront, bool hoverable,
    bool highlight)
{
    mainLog().writeString("Adding Sprite " + name);
    // The highlight flag reaches only the plain Sprite; a hoverable one is built without it.
    std::unique_ptr<Sprite> sprite = hoverable ? std::make_unique<Hoverable>(*this, name, display, file)
                                               : std::make_unique<Sprite>(name, display, file, highlight);
    Sprite* added = sprite.get();
    // Where the sprite goes only lasts until sortSprites reorders the list. std::list::sort is
    // stable, so sprites with equal z and y keep their insertion order.
    if (atFront)
        sprites.push_front(std::move(sprite));
    else
        sprites.push_back(std::move(sprite));
    return added;
}

Sprite* Engine::addSpriteByKey(const std::string& key, bool hoverable, bool highlight)
{
    const std::string file = ResourceManager::instance().getAsset(key);
    return addSprite(key, file, false, hoverable, highlight);
}

TextSprite* Engine::addTextSprite(const std::string& text, BitmapFont* font, float x, float y, std::uint32_t colour,
    int wrapWidth)
{
    logLine("Adding text sprite: ");
    return addRenderable(std::make_unique<TextSprite>(text, font, x, y, colour, wrapWidth));
}

void Engine::removeSprite(Renderable* sprite)
{
    if (!sprite)
        return;
    // The slide registration is dropped before the lookup, so it goes even when the sprite is not
    // in the list.
    removeSlidable(sprite);
    const auto found = findEntry(sprites, sprite);
    if (found == sprites.end())
        return;
    // Noted before destruction, so a pass under way skips this entry's callback instead of calling
    // into a freed object.
    noteRemoved(sprite);
    // Unlinked before it goes: its destructor may give companions back.
    std::unique_ptr<Renderable> doomed = std::move(*found);
    sprites.erase(found);
}

std::unique_ptr<TextSprite> Engine::removeTextSprite(TextSprite* textSprite, bool keep)
{
    if (!textSprite)
        return nullptr;
    mainLog().writeString("Deleting TextSprite " + textSprite->getText());
    const auto found = findEntry(sprites, static_cast<Renderable*>(textSprite));
    if (found == sprites.end())
        return nullptr;
    noteRemoved(textSprite);
    // The address matched this TextSprite, so the released pointer can be cast back to it;
    // ownership moves out before the list node is erased.
    std::unique_ptr<TextSprite> unlinked(static_cast<TextSprite*>(found->release()));
    sprites.erase(found);
    // Without keep the sprite is destroyed here and null is returned.
    if (!keep)
        unlinked.reset();
    return unlinked;
}

BitmapFont* Engine::addFontByKey(const std::string& key)
{
    const ResourceManager& resources = ResourceManager::instance();
    return addFont(resources.getAsset(key + "_bitmap"), resources.getAsset(key + "_metrics"));
}

BitmapFont* Engine::addFont(const std::string& bitmapPath, const std::string& metricsPath)
{
    mainLog().writeString("Adding Font:" + bitmapPath);
    // Nothing changes a font once it is loaded (colour and scale are each
    // text sprite's), so every asker of the same files shares one: a
    // screen made anew per level asks again without growing the list.
    for (const auto& loaded : fonts) {
        // Both paths must match: the same bitmap with different metrics loads and keeps a second
        // font.
        if (loaded->getBitmapPath() == bitmapPath && loaded->getMetricsPath() == metricsPath)
            return loaded.get();
    }
    auto font = std::make_unique<BitmapFont>(display);
    // On either failure the unique_ptr destroys the half-loaded font, and fonts is left unchanged.
    if (!font->loadPart(BitmapFont::glyphImage, bitmapPath)) {
        setErrorText("Unable to load font " + bitmapPath);
        mainLog().writeString(errorText);
        return nullptr;
    }
    if (!font->loadPart(BitmapFont::widthTable, metricsPath)) {
        setErrorText("Unable to load character size data for font " + metricsPath);
        mainLog().writeString(errorText);
        return nullptr;
    }
    fonts.push_back(std::move(font));
    return fonts.back().get();
}

void Engine::addControl(HoverTarget* control)
{
    controls.push_back(control);
}

void Engine::removeControl(HoverTarget* control, bool keep)
{
    // An unknown control returns here; it is not deleted even when keep is false.
    if (std::find(controls.begin(), controls.end(), control) == controls.end())
        return;
    // Every registration goes: none may outlive the control.
    controls.remove(control);
    // Any control registered without keep must have been allocated with new, because it is deleted
    // here.
    if (!keep)
        delete control;
}

template <class Part>
void Engine::unregister(std::list<Part*>& list, Part* part)
{
    // Noted before unlinking so a running pass skips it; list::remove also drops any duplicate
    // registrations.
    noteRemoved(part);
    // Every registration goes: none may outlive the entry.
    list.remove(part);
}

void Engine::addSlidable(Slidable* slidable)
{
    slidables.push_back(slidable);
}

void Engine::removeSlidable(Slidable* slidable)
{
    unregister(slidables, slidable);
}

void Engine::addFadeable(Fadeable* fadeable)
{
    fades.push_back(fadeable);
}

void Engine::removeFadeable(Fadeable* fadeable)
{
    unregister(fades, fadeable);
}

void Engine::addGrowable(Growable* growable)
{
    growables.push_back(growable);
}

void Engine::removeGrowable(Growable* growable)
{
    unregister(growables, growable);
}

void Engine::addMarquee(Ticker* marquee)
{
    marquees.push_back(marquee);
}

void Engine::removeMarquee(Ticker* marquee)
{
    unregister(marquees, marquee);
}

void Engine::noteRemoved(const void* entry)
{
    // Outside a pass nothing is recorded, so the list only grows while callbacks run.
    if (passDepth > 0)
        removedInPass.push_back(entry);
}

bool Engine::wasRemovedInPass(const void* entry) const
{
    return std::find(removedInPass.begin(), removedInPass.end(), entry) != removedInPass.end();
}

template <class Part, class Step>
void Engine::runPass(std::list<Part*>& extra, TextSprites text, Step step)
{
    // What arrived, by the pointer it is registered under.
    struct Arrival {
        const void* entry;
        Part* part;
    };
    std::vector<Arrival> arrived;
    for (const auto& sprite : sprites) {
        // This implicit conversion compiles only because each Renderable is also a Part.
        Part* part = sprite.get();
        // Every part is stepped before any callback runs. A callback that adds or removes entries
        // therefore cannot disturb the walk, and each part is stepped exactly once per pass.
        if ((text == TextSprites::Stepped || !sprite->isText()) && step(*part))
            arrived.push_back(Arrival{sprite.get(), part});
    }
    for (Part* part : extra) {
        if (step(*part))
            arrived.push_back(Arrival{part, part});
    }
    // With nothing arrived no scope opens, and removals keep going unrecorded.
    if (arrived.empty())
        return;
    PassScope scope(*this);
    for (const Arrival& arrival : arrived) {
        // An entry removed by an earlier callback in this pass may already be destroyed, so it is
        // skipped.
        if (!wasRemovedInPass(arrival.entry))
            arrival.part->runCallback();
    }
}

void Engine::stepSlides()
{
    runPass(slidables, TextSprites::Stepped, [](Slidable& part) { return part.stepSlide(); });
}

void Engine::stepTimedSlides(float elapsedMs)
{
    runPass(slidables, TextSprites::Stepped, [elapsedMs](Slidable& part) { return part.stepTimedSlide(elapsedMs); });
}

void Engine::stepGrowth()
{
    // Growth is the one pass that leaves the text sprites of the sprite list unstepped.
    runPass(growables, TextSprites::Skipped, [](Growable& part) { return part.step(); });
}

void Engine::stepFades()
{
    runPass(fades, TextSprites::Stepped, [](Fadeable& part) { return part.stepFade(); });
}

void Engine::animateSprites()
{
    for (const auto& entry : sprites) {
        // Text sprites and hidden sprites are skipped; dynamic_cast skips any Renderable that is
        // not a Sprite.
        if (entry->isText() || !entry->isVisible())
            continue;
        if (auto* sprite = dynamic_cast<Sprite*>(entry.get()))
            sprite->updateAnimation();
    }
}

void Engine::tickMarquees()
{
    // A marquee's callback may add or remove marquees.
    const std::vector<Ticker*> ticked(marquees.begin(), marquees.end());
    PassScope scope(*this);
    for (Ticker* marquee : ticked) {
        if (!wasRemovedInPass(marquee))
            marquee->tick();
    }
}

Timer* Engine::addTimer(std::uint32_t interval, bool repeat, std::function<void()> callback)
{
    return timerList.add(interval, repeat, std::move(callback));
}

Timer* Engine::addObjectTimer(std::uint32_t interval, bool repeat, std::unique_ptr<TFunctor> functor, int argument)
{
    return timerList.addObject(interval, repeat, std::move(functor), argument);
}

void Engine::removeTimer(Timer* timer)
{
    timerList.remove(timer);
}

int Engine::updateTimers()
{
    timerList.poll();
    // Always 0 whatever the timers did.
    return 0;
}

void Engine::delayTimers(float milliseconds)
{
    timerList.delay(milliseconds);
}

bool Engine::hasTimer(const Timer* timer) const
{
    return timerList.contains(timer);
}

std::size_t Engine::timerCount() const
{
    return timerList.count();
}

SoundSample* Engine::addSample(const std::string& file, const std::string& key, bool loop)
{
    mainLog().writeString("Adding sample " + file);
    // Shared by key alone: a later call with the same key but another file or loop setting returns
    // the first sample unchanged. The log line is written either way.
    for (const auto& sample : samples) {
        if (sample->getKey() == key)
            return sample.get();
    }
    auto sample = std::make_unique<SoundSample>();
    // The sample joins the list only after load returns, so a throwing load leaves nothing
    // registered.
    sample->load(file, key, loop);
    samples.push_back(std::move(sample));
    return samples.back().get();
}

void Engine::removeSample(SoundSample* sample)
{
    // The sample is destroyed here, and any pointer the caller still holds dangles.
    samples.remove_if([sample](const auto& entry) { return entry.get() == sample; });
}

MusicStream* Engine::addStream(const std::string& file, bool loop)
{
    mainLog().writeString("Adding stream " + file);
    // Matched by file name; the loop flag of a later call is ignored.
    for (const auto& stream : streams) {
        if (stream->getFileName() == file)
            return stream.get();
    }
    streams.push_back(std::make_unique<MusicStream>(file, loop));
    return streams.back().get();
}

void Engine::pauseAllSamples()
{
    logLine("Pausing all samples.");
    for (const auto& sample : samples)
        sample->pause();
}

void Engine::resumeAllSamples()
{
    logLine("Resuming all samples.");
    for (const auto& sample : samples)
        sample->resume();
}

int Engine::render()
{
    logLine("Beginning rendering.");
    const platform::DeviceState state = display.testCooperativeLevel();
    display.clear(frameBackground);
    switch (state) {
    // While lost: wait, pause sound, free the fonts' device resources and report success so the
    // caller's loop goes on.
    case platform::DeviceState::Lost:
        logLine("Device is lost and cannot be reset yet");
        platform::Clock::sleep(lostDeviceWaitMs);
        pauseAllSamples();
        platform::audio::pauseOutput();
        freeVolatileResources();
        return resultOk;
    case platform::DeviceState::NeedsReset:
        logLine("Device was lost, but we can reset it now");
        // The fonts are freed again before the reset, and reloaded only if the reset succeeds.
        // renderResetAttempted comes back either way, and no frame is drawn on this call.
        freeVolatileResources();
        resumeAllSamples();
        platform::audio::resumeOutput();
        if (display.resetDevice() == resultOk)
            initVolatileResources();
        return renderResetAttempted;
    case platform::DeviceState::Ready:
        break;
    }
    return renderFrame();
}

bool Engine::spriteOrder(const Renderable* a, const Renderable* b)
{
    // z 1 draws before z 2. At equal z, y 50 draws before y 100, so lower sprites overlap higher
    // ones.
    if (a->getZ() != b->getZ())
        return a->getZ() < b->getZ();
    return a->getY() < b->getY();
}

void Engine::sortSprites()
{
    const auto order = [](const auto& a, const auto& b) { return spriteOrder(a.get(), b.get()); };
    // Most frames find the list in order already; one walk tells.
    if (!std::is_sorted(sprites.begin(), sprites.end(), order))
        sprites.sort(order);
}

int Engine::renderFrame()
{
    logLine("Sorting sprites");
    sortSprites();
    logLine("Creating DX Sprite Object");
    // On failure present is skipped and the error text is already set.
    if (renderSprites() < 0)
        return resultFailed;
    logLine("Releasing Sprite object.");
    logLine("Ending scene.");
    logLine("Presenting scene.");
    display.present();
    logLine("Returning S_OK.");
    return resultOk;
}

template <class Visit>
bool Engine::forEachRun(Visit visit)
{
    // The run member is reused so its capacity carries over between calls. Sprites image, image,
    // text, image give three visits: two images, one text, one image. A visit returning false
    // stops the walk and the call returns false.
    run.clear();
    bool runIsText = false;
    for (const auto& entry : sprites) {
        const bool text = entry->isText();
        if (!run.empty() && text != runIsText) {
            if (!visit(run, runIsText))
                return false;
            run.clear();
        }
        runIsText = text;
        run.push_back(entry.get());
    }
    // The last run still needs its visit; an empty sprite list answers true.
    return run.empty() || visit(run, runIsText);
}

int Engine::renderSprites()
{
    // A text run cannot fail; the first image run that fails stops the walk and fails the frame.
    const bool drawn = forEachRun([this](const std::vector<Renderable*>& entries, bool text) {
        if (text) {
            renderTextSprites(entries);
            return true;
        }
        return renderSpriteList(entries) == resultOk;
    });
    return drawn ? resultOk : resultFailed;
}

void Engine::renderTextSprites(const std::vector<Renderable*>& entries)
{
    logLine("Rendering text sprites");
    display.setLastTextureName("");
    logLine("iterating through fonts");
    // Within a text run, sprites draw in the order of the font list, not by z and y. With fonts A
    // then B, a run of t1 (font B) then t2 (font A) draws t2 first. endDraw closes each font's
    // batch.
    for (const auto& font : fonts) {
        logLine("next font");
        forEachTextUsing(entries, font.get(), [](TextSprite& text) {
            logLine("Render a textsprite");
            text.draw();
        });
        logLine("enddraw");
        font->endDraw();
    }
    // Without a font nothing is drawn; the sprite logs that.
    forEachTextUsing(entries, nullptr, [](TextSprite& text) { text.draw(); });
    logLine("Finished Rendering text sprites");
}

int Engine::renderSpriteList(const std::vector<Renderable*>& entries)
{
    logLine("Rendering sprite list.");
    // Without a device the whole run fails before drawing anything.
    if (!display.getDevice()) {
        setErrorText("Error rendering: unable to begin sprite renderer ");
        return resultFailed;
    }
    for (Renderable* entry : entries) {
        auto* sprite = dynamic_cast<Sprite*>(entry);
        // A sprite faded out completely leaves the picture as it is.
        if (!sprite || !sprite->isVisible() || platform::isTransparent(sprite->getColour()))
            continue;
        // Quad-drawing sprites draw themselves through the display; every other sprite is blitted
        // by drawImage.
        if (sprite->isQuadDrawing()) {
            sprite->draw(display);
            continue;
        }
        if (drawImage(*sprite) < 0)
            return resultFailed;
    }
    logLine("Ending sprite rendering.");
    return resultOk;
}

platform::ImageDrawing Engine::imageDrawing(const Sprite& sprite)
{
    // A frame width of 64 at frame 0 with visible fraction 0.5 gives left 0 and right 32. At frame
    // 2 with fraction 1 it gives left 128 and right 192. max keeps right from falling below left.
    const int frameWidth = sprite.getFrameWidth();
    const int left = sprite.getFrame() * frameWidth;
    int right = std::max(left, static_cast<int>(static_cast<float>(left + frameWidth)
                                   * sprite.getVisibleWidthFraction()));
    int bottom = sprite.getTextureHeight();
    // A y of 10.5 drops the last source row and a width of 63.5 the last column, one pixel each.
    if (!isWhole(sprite.getY()))
        --bottom;
    if (!isWhole(sprite.getWidth()))
        --right;

    platform::ImageDrawing drawing;
    drawing.source = platform::Rect{left, 0, right, bottom};
    drawing.scaleX = sprite.getScaleX();
    drawing.scaleY = sprite.getScaleY();
    drawing.centreX = sprite.getRotationCentreX();
    drawing.centreY = sprite.getRotationCentreY();
    drawing.rotation = sprite.getRotation();
    drawing.x = sprite.getX();
    drawing.y = sprite.getY();
    drawing.colour = sprite.getColour();
    drawing.sampling = platform::Sampling::Linear;
    return drawing;
}

int Engine::drawImage(Sprite& sprite)
{
    platform::GpuTexture* texture = sprite.getD3DTexture();
    // Without a texture the short-circuit skips drawing and reports failure; the device is already
    // known to exist from renderSpriteList.
    const bool drawn = texture && display.getDevice()->drawImage(*texture, imageDrawing(sprite));
    display.setLastTextureName("");
    if (drawn)
        return resultOk;
    // The code shown is always resultFailed; the video system's last error follows it.
    setErrorText("Error rendering: unable to blit sprite named " + sprite.getName() + ". Error code: "
        + std::to_string(resultFailed) + " (" + platform::VideoSystem::lastError() + " )");
    mainLog().writeString("ERROR: " + errorText);
    return resultFailed;
}

std::vector<const Renderable*> Engine::drawOrder()
{
    // Sorts the real list, so the order answered is the one the next frame draws.
    sortSprites();
    std::vector<const Renderable*> order;
    forEachRun([this, &order](const std::vector<Renderable*>& entries, bool text) {
        if (!text) {
            order.insert(order.end(), entries.begin(), entries.end());
            return true;
        }
        // Text runs are listed font by font like renderTextSprites draws them, with fontless
        // sprites last, hidden ones included.
        const auto add = [&order](const TextSprite& text) { order.push_back(&text); };
        for (const auto& font : fonts)
            forEachTextUsing(entries, font.get(), add);
        forEachTextUsing(entries, nullptr, add);
        return true;
    });
    return order;
}

void Engine::freeVolatileResources()
{
    logLine("Freeing volatile resources.");
    logLine("Destroying bitmap fonts.");
    for (const auto& font : fonts) {
        // Every exception is swallowed so the remaining fonts are still released.
        try {
            font->release();
        } catch (...) {
            // One font that cannot let go must not keep the others.
        }
    }
    logLine("Finished freeing volatile resources.");
}

void Engine::initVolatileResources()
{
    logLine("Initializing volatile resources.");
    // Each font reloads what freeVolatileResources released; render calls this only after a
    // successful reset.
    for (const auto& font : fonts)
        font->reload();
}
