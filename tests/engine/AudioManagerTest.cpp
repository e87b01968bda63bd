/*
 * Checks AudioManager's defaults and how applyVolumes turns its volumes and mute flags into
 * channel gains. A volume from 0 to 100 becomes a gain of a hundredth as much, a muted group gets
 * 0, and sounds started after the call get the same gain.
 */
#include "engine/AudioManager.h"
#include "engine/MusicStream.h"
#include "engine/SoundSample.h"
#include "platform/Audio.h"
#include "support/AudioTesting.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <memory>

namespace audio = platform::audio;

namespace {

TEST(AudioManagerDefaultsTest, StartsAtSeventyUnmutedAndIsOneInstance)
{
    // A new manager, apart from the shared instance, shows the defaults.
    const AudioManager fresh;
    EXPECT_EQ(fresh.sampleVolume, 70);
    EXPECT_EQ(fresh.musicVolume, 70);
    EXPECT_FALSE(fresh.soundsMuted);
    EXPECT_FALSE(fresh.musicMuted);
    EXPECT_EQ(&AudioManager::instance(), &AudioManager::instance());
}

struct ApplyCase {
    const char* name;
    int sampleVolume;
    int musicVolume;
    bool soundsMuted;
    bool musicMuted;
    float sampleGain;
    float musicGain;
};

void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.name; }

class ApplyVolumesTest : public ::testing::TestWithParam<ApplyCase> {
protected:
    void SetUp() override
    {
        // The shared instance is copied here and put back in TearDown, so one case's volumes don't
        // carry into the next.
        saved = AudioManager::instance();
        ASSERT_TRUE(audio::start());
        writeTone(workspace.root() / "click.wav", 44100, 2, 4410);
        writeTone(workspace.root() / "music.wav", 44100, 2, 44100);
        sample.load("click.wav", "click", true);
        music = std::make_unique<MusicStream>("music.wav", true);
    }

    void TearDown() override
    {
        // The music stream goes before the audio backend stops.
        music.reset();
        AudioManager::instance() = saved;
        audio::stop();
    }

    AudioManager saved;
    TempWorkspace workspace;
    SoundSample sample;
    std::unique_ptr<MusicStream> music;
};

TEST_P(ApplyVolumesTest, EachMuteSilencesItsOwnGroup)
{
    // Both play before the volumes change, so the gains show that applyVolumes reaches channels
    // already playing.
    const audio::Handle channel = sample.play();
    music->play(true);

    AudioManager& manager = AudioManager::instance();
    manager.sampleVolume = GetParam().sampleVolume;
    manager.musicVolume = GetParam().musicVolume;
    manager.soundsMuted = GetParam().soundsMuted;
    manager.musicMuted = GetParam().musicMuted;
    manager.applyVolumes();

    EXPECT_FLOAT_EQ(audio::channelInfo(channel).gain, GetParam().sampleGain);
    EXPECT_FLOAT_EQ(audio::channelInfo(music->handle()).gain, GetParam().musicGain);
    EXPECT_FLOAT_EQ(audio::channelInfo(sample.play()).gain, GetParam().sampleGain) << "later playbacks too";
}

// A volume of 60 gives a gain of 0.6; a muted group gets 0 whatever its volume.
INSTANTIATE_TEST_SUITE_P(Cases, ApplyVolumesTest,
    ::testing::Values(
        ApplyCase{"NothingMuted", 60, 40, false, false, 0.6f, 0.4f},
        ApplyCase{"MusicMuted", 60, 40, false, true, 0.6f, 0.0f},
        ApplyCase{"SoundsMuted", 60, 40, true, false, 0.0f, 0.4f},
        ApplyCase{"BothMuted", 60, 40, true, true, 0.0f, 0.0f},
        ApplyCase{"ZeroVolumes", 0, 0, false, false, 0.0f, 0.0f},
        ApplyCase{"FullVolumes", 100, 100, false, false, 1.0f, 1.0f}),
    CaseName());

}
