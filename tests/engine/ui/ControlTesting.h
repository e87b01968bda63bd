#pragma once

#include "engine/Engine.h"
#include "engine/HandlesMouse.h"
#include "engine/SoundSample.h"
#include "platform/Audio.h"
#include "support/AudioTesting.h"
#include "support/EngineHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Controls on a real engine. Button pictures hold three 10 by 10 looks side
// by side; sounds are long tones, so a playback started in a test is still
// under way when it is counted.
class ControlTest : public ::testing::Test {
protected:
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        options.width = 320;
        options.height = 320;
        options.assets = {{"button", "data/images/button.png"}, {"radioButton", "data/images/radio.png"},
            {"tall40", "data/images/tall40.png"}, {"tall50", "data/images/tall50.png"},
            {"tall60", "data/images/tall60.png"}, {"label_sound", "data/images/sound_label.png"}};
        options.properties = {{"checkboxLabelOffset_x", "15"}, {"checkboxLabelOffset_y", "2.5"},
            {"radioButton_textOffset_x", "14"}, {"radioButton_textOffset_y", "-1"}};
        return options;
    }

    void SetUp() override
    {
        writeImage(harness.workspace(), "data/images/button.png", 30, 10, 0xFFFF0000);
        writeImage(harness.workspace(), "data/images/radio.png", 36, 12, 0xFF00FF00);
        writeImage(harness.workspace(), "data/images/sound_label.png", 40, 8, 0xFF0000FF);
        for (const int height : {40, 50, 60})
            writeImage(harness.workspace(), "data/images/tall" + std::to_string(height) + ".png", 30, height,
                0xFFFFFF00);
    }

    // A sound of a few seconds under its own key.
    SoundSample* sample(const std::string& key)
    {
        const std::string file = "data/sounds/" + key + ".wav";
        writeTone(harness.workspace().root() / file, 44100, 1, 44100 * 5);
        return engine.addSample(file, key, false);
    }

    static int playbacks(const SoundSample* sample)
    {
        return static_cast<int>(platform::audio::sampleChannels(sample->handle()).size());
    }

    int frameOf(const std::string& spriteName) { return harness.scene().find(spriteName)->frame; }

    // Each delivered by one idle pass.
    void moveTo(int x, int y)
    {
        harness.moveMouse(x, y);
        harness.pass();
    }

    void press()
    {
        harness.pressMouse();
        harness.pass();
    }

    void release()
    {
        harness.releaseMouse();
        harness.pass();
    }

    EngineHarness harness{options()};
    Engine& engine = harness.engine();
};

// What a screen does with the mouse buttons: hands them, at the engine's
// mouse position, to its controls; keeps what they answered.
class MouseRouter : public HandlesMouse {
public:
    using Handler = std::function<bool(int x, int y)>;

    MouseRouter(EngineHarness& harness, Handler down, Handler up)
        : harness(harness)
        , engine(harness.engine())
        , down(std::move(down))
        , up(std::move(up))
    {
        harness.setInputTarget(this);
    }
    ~MouseRouter() { harness.setInputTarget(nullptr); }
    MouseRouter(const MouseRouter&) = delete;
    MouseRouter& operator=(const MouseRouter&) = delete;

    bool onMouseDown() override
    {
        taken = down(static_cast<int>(engine.getMouseX()), static_cast<int>(engine.getMouseY()));
        return taken;
    }

    void onMouseUp() override
    {
        released = up(static_cast<int>(engine.getMouseX()), static_cast<int>(engine.getMouseY()));
    }

    bool taken = false;
    bool released = false;

private:
    EngineHarness& harness;
    Engine& engine;
    Handler down;
    Handler up;
};
