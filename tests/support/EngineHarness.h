#pragma once

#include "support/LoopDriver.h"
#include "support/TempWorkspace.h"

#include "platform/Image.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class Engine;
class HandlesMouse;
class Renderable;

// One drawable as the player sees it.
struct SceneEntry {
    bool isText = false;
    // Sprites: the name (the asset key for sprites made by key) and the image
    // file; text sprites: the text.
    std::string name;
    std::string file;
    std::string text;
    float x = 0;
    float y = 0;
    int z = 0;
    std::uint32_t colour = 0;
    int frame = 0;
    bool visible = true;
    // The box it takes on the screen: a sprite's drawn size (a mirrored one
    // to the left of its position), a text's glyph cells.
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    // Tells this drawable from every other one made in the run.
    std::uint64_t serial = 0;

    // "name file x,y z colour frame", with "hidden" at the end when not
    // visible; text: "text \"...\" x,y z colour".
    std::string describe() const;
};

// Everything registered for drawing, in the order a frame draws it.
class Scene {
public:
    explicit Scene(std::vector<SceneEntry> entries);

    const std::vector<SceneEntry>& entries() const { return all; }
    // One describe() line per entry; only the visible ones unless asked.
    std::vector<std::string> lines(bool includeHidden = false) const;
    // The first sprite of that name or text sprite of that text; null when
    // none. The entry lives as long as this scene: keep the scene, not just
    // the pointer.
    const SceneEntry* find(const std::string& nameOrText) const;
    // The text sprite drawn last, shown or not; null when there is none.
    const SceneEntry* lastText() const;
    // The texts of the visible text sprites (at z and above when given), in
    // draw order.
    std::vector<std::string> texts(int fromZ = std::numeric_limits<int>::min()) const;
    // The names of the visible sprites, in draw order.
    std::vector<std::string> spriteNames() const;

private:
    std::vector<SceneEntry> all;
};

// One drawable as a scene shows it.
SceneEntry entryOf(const Renderable& drawable);
// What the engine would draw now, in draw order.
Scene sceneOf(Engine& engine);
// The pixels of the engine's last frame.
platform::Image frameOf(Engine& engine);

// A real Engine in a fresh workspace: a window on the dummy video driver
// with the software renderer, the manual clock, and input put into the
// system's event queue as the desktop would, then read back through the
// event pump and the engine's mouse buttons like in the game. What the
// Application does with input is done here for an input target: moves and
// characters from the window messages, one press and one release per
// physical click from the buttons each pass.
class EngineHarness final : public LoopDriver {
public:
    struct Options {
        int width = 1024;
        int height = 768;
        TempWorkspace::Entries properties;
        TempWorkspace::Entries assets;
    };

    EngineHarness();
    explicit EngineHarness(const Options& options);
    ~EngineHarness() override;

    TempWorkspace& workspace() { return files; }
    Engine& engine() { return *theEngine; }

    void setInputTarget(HandlesMouse* target) { inputTarget = target; }

    // One idle pass: window messages, the timed slides by the time since the
    // last pass, mouse buttons, timers, one frame. While the device is not
    // ready only the timers' due times move on by that time. Returns the
    // render result.
    int pass();
    // Repeating timers for the engine's slide, growth and fade passes and
    // its animation pass, as the game's timer table installs them.
    void runEffectTimers(std::uint32_t slideMs, std::uint32_t animationMs);

    Scene scene();
    // The pixels of the last frame.
    platform::Image frame() const;

private:
    void runPass() override { pass(); }
    void deliverMessages();
    void deliverButtons();

    TempWorkspace files;
    std::unique_ptr<Engine> theEngine;
    HandlesMouse* inputTarget = nullptr;
    std::uint32_t lastTick = 0;
    bool leftHeld = false;
    bool rightHeld = false;
};
