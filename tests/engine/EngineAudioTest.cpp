/*
 * Checks the engine's audio bookkeeping through EngineHarness: samples are shared by key, streams
 * by file name, and missing files throw. A lost fullscreen device keeps samples paused while each
 * render waits, until regaining focus resets the device and resumes them. SetUp writes a short
 * tone to data/sounds/loop.wav, the only audio file that exists.
 */
#include "engine/Engine.h"
#include "engine/MusicStream.h"
#include "engine/SoundSample.h"
#include "platform/Audio.h"
#include "support/AudioTesting.h"
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/Window.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace audio = platform::audio;

namespace {

class EngineAudioTest : public ::testing::Test {
protected:
    static EngineHarness::Options options()
    {
        EngineHarness::Options options;
        options.width = 32;
        options.height = 24;
        return options;
    }

    void SetUp() override { tone("data/sounds/loop.wav"); }

    void tone(const std::string& relativePath)
    {
        writeTone(harness.workspace().root() / relativePath, 44100, 1, 4410);
    }

    // Reads the platform channel's state directly rather than through the engine.
    bool isPaused(audio::Handle channel) const { return audio::channelInfo(channel).paused; }

    EngineHarness harness{options()};
    Engine& engine = harness.engine();
};

TEST_F(EngineAudioTest, SamplesAreSharedByKeyAndTheSecondFileIsNeverRead)
{
    SoundSample* first = engine.addSample("data/sounds/loop.wav", "click", false);
    // The key already exists, so the missing file is never opened and nothing is thrown.
    SoundSample* again = engine.addSample("data/sounds/missing.wav", "click", false);
    EXPECT_EQ(again, first);
    EXPECT_NE(engine.addSample("data/sounds/loop.wav", "other", false), first) << "another key, another sample";
}

TEST_F(EngineAudioTest, AMissingSampleThrows)
{
    EXPECT_THROW(engine.addSample("data/sounds/missing.wav", "gone", false), std::runtime_error);
    engine.pauseAllSamples();
}

TEST_F(EngineAudioTest, StreamsAreSharedByFileName)
{
    MusicStream* stream = engine.addStream("data/sounds/loop.wav", true);
    // The second call's looping flag plays no part: the name alone finds the first stream.
    EXPECT_EQ(engine.addStream("data/sounds/loop.wav", false), stream);
    EXPECT_THROW(engine.addStream("data/sounds/missing.ogg", true), std::runtime_error);
}

TEST_F(EngineAudioTest, RemovingASampleLeavesTheOthers)
{
    SoundSample* doomed = engine.addSample("data/sounds/loop.wav", "doomed", false);
    SoundSample* kept = engine.addSample("data/sounds/loop.wav", "kept", false);
    engine.removeSample(doomed);
    // Removing one key leaves the other's sample in place and frees its key for a new load.
    EXPECT_EQ(engine.addSample("data/sounds/loop.wav", "kept", false), kept);
    EXPECT_NE(engine.addSample("data/sounds/loop.wav", "doomed", false), nullptr);
}

TEST_F(EngineAudioTest, LostDeviceWaitsWithSamplesPausedAndTheResetResumesThem)
{
    SoundSample* music = engine.addSample("data/sounds/loop.wav", "loop", true);
    const audio::Handle channel = music->play();
    // Going fullscreen and then losing focus makes the device lost on the next pass.
    engine.setWindowed(false);
    platform::EventInjector::windowFocus(*engine.getWindow(), false);
    harness.pass();
    EXPECT_TRUE(isPaused(channel));

    const std::uint32_t before = platform::Clock::tickCount();
    EXPECT_EQ(engine.render(), resultOk);
    EXPECT_EQ(engine.render(), resultOk);
    // Each render while the device is lost waits 500 ticks and still returns resultOk.
    EXPECT_EQ(platform::Clock::tickCount() - before, 1000u) << "500 ms per lost frame";
    EXPECT_TRUE(isPaused(channel));

    platform::EventInjector::windowFocus(*engine.getWindow(), true);
    // Regaining focus makes the next pass attempt the reset, which resumes the paused channel; the
    // pass after that is ordinary.
    EXPECT_EQ(harness.pass(), renderResetAttempted);
    EXPECT_FALSE(isPaused(channel));
    EXPECT_TRUE(audio::channelInfo(channel).playing);
    EXPECT_EQ(harness.pass(), resultOk);
}

}
