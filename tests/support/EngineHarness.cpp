/*
 * Builds a real Engine in a temporary workspace and drives it the way the game loop does. Each
 * pass() drains window messages into mouse position and key calls, turns the engine's mouse button
 * states into one press and one release per click, advances timed slides and timers by the real
 * time since the last pass, and renders. The first input events go to the input target, which may
 * be null. scene() and frame() read back what the engine would draw, as SceneEntry copies or as
 * pixels.
 */
#include "support/EngineHarness.h"

#include "engine/BitmapFont.h"
#include "engine/Engine.h"
#include "engine/HandlesMouse.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/ui/Button.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <stdexcept>

// The fields every drawable has come first; the text and sprite fields stay at their defaults
// unless the casts below match. If a drawable were both kinds, the sprite branch runs last and its
// box is the one kept.
SceneEntry entryOf(const Renderable& drawable)
{
    SceneEntry entry;
    entry.isText = drawable.isText();
    entry.x = drawable.getX();
    entry.y = drawable.getY();
    entry.z = drawable.getZ();
    entry.colour = drawable.getColour();
    entry.visible = drawable.isVisible();
    entry.serial = drawable.getSerial();
    if (const auto* text = dynamic_cast<const TextSprite*>(&drawable)) {
        entry.text = text->getText();
        const TextExtent box = text->extent();
        entry.left = static_cast<float>(box.left);
        entry.top = static_cast<float>(box.top);
        entry.right = static_cast<float>(box.right);
        entry.bottom = static_cast<float>(box.bottom);
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&drawable)) {
        entry.name = sprite->getName();
        entry.file = sprite->getTextureName();
        entry.frame = sprite->getFrame();
        // A mirrored sprite has a negative width, so farX lies left of x; min and max still give
        // left < right. Example: x 100, width -40 gives left 60, right 100.
        const float farX = sprite->getX() + sprite->getWidth();
        entry.left = std::min(sprite->getX(), farX);
        entry.right = std::max(sprite->getX(), farX);
        entry.top = sprite->getY();
        entry.bottom = sprite->getY() + static_cast<float>(sprite->getHeight());
    }
    return entry;
}

std::string SceneEntry::describe() const
{
    std::ostringstream line;
    if (isText)
        line << "text \"" << text << "\"";
    else
        line << name << " " << file;
    // setw applies only to the colour, padding it to eight hex digits (0xFF00 prints as 0000FF00);
    // std::dec after it makes the frame number print in decimal.
    line << " " << x << "," << y << " z" << z << " " << std::hex << std::uppercase << std::setw(8)
         << std::setfill('0') << colour << std::dec;
    if (!isText)
        line << " frame " << frame;
    if (!visible)
        line << " hidden";
    return line.str();
}

Scene::Scene(std::vector<SceneEntry> entries)
    : all(std::move(entries))
{
}

std::vector<std::string> Scene::lines(bool includeHidden) const
{
    std::vector<std::string> result;
    for (const SceneEntry& entry : all) {
        if (entry.visible || includeHidden)
            result.push_back(entry.describe());
    }
    return result;
}

// Text entries match on their text and sprites on their name, so a sprite named like a text does
// not match that text's entry; the pointer points into this scene's own vector.
const SceneEntry* Scene::find(const std::string& nameOrText) const
{
    const auto found = std::find_if(all.begin(), all.end(), [&nameOrText](const SceneEntry& entry) {
        return entry.isText ? entry.text == nameOrText : entry.name == nameOrText;
    });
    return found == all.end() ? nullptr : &*found;
}

const SceneEntry* Scene::lastText() const
{
    // Reverse iterators search from the end, so the match is the text drawn last; &*found on a
    // reverse iterator gives that element itself.
    const auto found = std::find_if(all.rbegin(), all.rend(), [](const SceneEntry& entry) { return entry.isText; });
    return found == all.rend() ? nullptr : &*found;
}

std::vector<std::string> Scene::texts(int fromZ) const
{
    std::vector<std::string> result;
    for (const SceneEntry& entry : all) {
        if (entry.isText && entry.visible && entry.z >= fromZ)
            result.push_back(entry.text);
    }
    return result;
}

std::vector<std::string> Scene::spriteNames() const
{
    std::vector<std::string> result;
    for (const SceneEntry& entry : all) {
        if (!entry.isText && entry.visible)
            result.push_back(entry.name);
    }
    return result;
}

EngineHarness::EngineHarness()
    : EngineHarness(Options{})
{
}

// The data and asset files are written before the engine exists, so initialize() finds them; a
// failure in either setup step throws with the engine's own error text.
EngineHarness::EngineHarness(const Options& options)
{
    files.writeMinimalData(options.properties);
    files.writeAssets(options.assets);
    theEngine = std::make_unique<Engine>();
    theEngine->setSize(options.width, options.height);
    theEngine->setWindowedFlag(true);
    if (theEngine->createWindowAndDevice() < 0 || theEngine->initialize() < 0)
        throw std::runtime_error("Cannot initialize engine: " + theEngine->getErrorText());
    // Taken last, so the first pass's elapsed time counts only from here, not from the file
    // writing and engine start-up.
    lastTick = platform::Clock::tickCount();
}

EngineHarness::~EngineHarness()
{
    // The default button sounds are the engine's samples.
    Button::setDefaultHoverSample(nullptr);
    // Cleared before the engine goes, so no Button default outlives the samples it points at.
    Button::setDefaultPressSample(nullptr);
    theEngine.reset();
}

void EngineHarness::deliverMessages()
{
    platform::Message message;
    // Drains every queued message in one pass; kinds not listed are dropped.
    while (platform::EventPump::poll(message)) {
        using Kind = platform::Message::Kind;
        switch (message.kind) {
        case Kind::MouseMove:
            // The engine's mouse position follows moves even when no input target is set.
            theEngine->setMousePosition(message.x, message.y);
            if (inputTarget)
                inputTarget->onMouseMove(message.x, message.y);
            break;
        case Kind::Character:
            if (inputTarget)
                inputTarget->onKey(message.character);
            break;
        case Kind::ToggleFullScreen:
            theEngine->setWindowed(!theEngine->isWindowed());
            break;
        default:
            break;
        }
    }
}

void EngineHarness::deliverButtons()
{
    // The engine's button states must be refreshed before they are read below.
    theEngine->updateInput();
    // The held flags turn button states into edges: a button held over several passes gives one
    // down and later one up. Down is checked before up, so a click that lands within one pass
    // reports down then up in that order.
    if (theEngine->isMouseButtonDown(0) && !leftHeld) {
        leftHeld = true;
        if (inputTarget)
            inputTarget->onMouseDown();
    }
    if (theEngine->isMouseButtonUp(0) && leftHeld) {
        leftHeld = false;
        if (inputTarget)
            inputTarget->onMouseUp();
    }
    if (theEngine->isMouseButtonDown(1) && !rightHeld) {
        rightHeld = true;
        if (inputTarget)
            inputTarget->onRightButtonDown();
    }
    if (theEngine->isMouseButtonUp(1) && rightHeld) {
        rightHeld = false;
        if (inputTarget)
            inputTarget->onRightButtonUp();
    }
}

int EngineHarness::pass()
{
    deliverMessages();
    const std::uint32_t now = platform::Clock::tickCount();
    // Unsigned subtraction stays right across a wrap of the tick count: last 0xFFFFFFF0 and now
    // 0x10 give 32 ms.
    const auto elapsed = static_cast<float>(now - lastTick);
    lastTick = now;
    if (theEngine->isDeviceReady()) {
        theEngine->stepTimedSlides(elapsed);
        deliverButtons();
        theEngine->updateTimers();
    } else {
        // Nothing runs while the window cannot draw; the timers wait it out.
        theEngine->delayTimers(elapsed);
    }
    // Rendering happens whether or not the device is ready; its result is passed back unchanged.
    return theEngine->render();
}

void EngineHarness::runEffectTimers(std::uint32_t slideMs, std::uint32_t animationMs)
{
    // The timers capture the raw engine pointer, so they must not run after the engine is
    // destroyed.
    Engine* engine = theEngine.get();
    // The slide, growth and fade steps run in that order on every tick of the first timer.
    engine->addTimer(slideMs, true, [engine] {
        engine->stepSlides();
        engine->stepGrowth();
        engine->stepFades();
    });
    engine->addTimer(animationMs, true, [engine] { engine->animateSprites(); });
}

Scene sceneOf(Engine& engine)
{
    std::vector<SceneEntry> entries;
    // Entries are copies, so the scene keeps its values after the engine's drawables change or go.
    for (const Renderable* drawable : engine.drawOrder())
        entries.push_back(entryOf(*drawable));
    return Scene(std::move(entries));
}

platform::Image frameOf(Engine& engine)
{
    return engine.getDisplay().getDevice()->readPixels();
}

Scene EngineHarness::scene()
{
    return sceneOf(*theEngine);
}

platform::Image EngineHarness::frame() const
{
    return frameOf(*theEngine);
}
