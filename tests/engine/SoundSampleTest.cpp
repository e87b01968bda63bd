/*
 * Checks SoundSample against the platform audio layer. Each fixture test starts audio output and
 * writes a short generated WAV into a temporary workspace. It then loads the WAV through the
 * game's backslashed, case-insensitive paths and inspects the channels that play() returns. Volume
 * and frequency changes must apply only to playbacks started after them, while pause and resume
 * must reach every channel of a sample. Parameterised suites cover frequency-to-pitch ratios,
 * unreadable files and the index bounds of playSampleAt. One plain test shows that loading fails
 * when no audio output was started.
 */
#include "engine/SoundSample.h"
#include "platform/Audio.h"
#include "support/AudioTesting.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace audio = platform::audio;

namespace {

class SoundSampleTest : public ::testing::Test {
protected:
    // Audio must be running before any load. The global sample volume is set to 100 so that a
    // sample's own volume maps straight onto channel gain, where 50 gives 0.5.
    void SetUp() override
    {
        ASSERT_TRUE(audio::start());
        audio::setGlobalSampleVolume(100);
    }

    // Stopping audio in teardown ends every channel, so the next test starts with none.
    void TearDown() override { audio::stop(); }

    // Writes rate / 5 frames, a fifth of a second, so a playback is still running when the test
    // inspects its channel. At 44100 Hz that is 8820 frames.
    void tone(const std::string& relativePath, int rate = 44100, int channels = 2) const
    {
        writeTone(workspace.root() / relativePath, rate, channels, rate / 5);
    }

    TempWorkspace workspace;
};

TEST_F(SoundSampleTest, LoadsThroughTheGamesPathsAndKeepsItsKey)
{
    tone("data/sounds/chimes.wav");
    SoundSample sample;
    // The path differs from the written file in both separators and letter case, so this passes
    // only if load maps it onto data/sounds/chimes.wav. The key is stored as given and has nothing
    // to do with the file name.
    sample.load("data\\Sounds\\Chimes.WAV", "rareChimes", false);
    EXPECT_EQ(sample.getKey(), "rareChimes");
    EXPECT_TRUE(audio::channelInfo(sample.play()).playing);
}

TEST_F(SoundSampleTest, VolumeIsTheDefaultForLaterPlaybacks)
{
    tone("whistle.wav");
    SoundSample sample;
    sample.load("whistle.wav", "whistle", true);
    // Started before setVolume, so the test can show that an earlier channel keeps full gain.
    const audio::Handle before = sample.play();
    sample.setVolume(50);
    EXPECT_FLOAT_EQ(audio::channelInfo(before).gain, 1.0f);
    EXPECT_FLOAT_EQ(audio::channelInfo(sample.play()).gain, 0.5f);
}

// The expected pitch is hertz / fileRate. For example, 30000 / 44100 is about 0.68 for SlowChimes,
// and 44100 / 22050 is 2.0 for FileAtHalfRate.
struct FrequencyCase {
    const char* name;
    int fileRate;
    float hertz;
    float pitch;
};

// Makes gtest print a case by its label instead of dumping its bytes.
void PrintTo(const FrequencyCase& c, std::ostream* out) { *out << c.name; }

class SoundSampleFrequencyTest : public SoundSampleTest, public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(SoundSampleFrequencyTest, LaterPlaybacksRunAtTheRequestedRate)
{
    tone("note.wav", GetParam().fileRate, 1);
    SoundSample sample;
    sample.load("note.wav", "org0_1", false);
    const audio::Handle before = sample.play();
    sample.setFrequency(GetParam().hertz);
    EXPECT_FLOAT_EQ(audio::channelInfo(before).pitch, 1.0f);
    EXPECT_FLOAT_EQ(audio::channelInfo(sample.play()).pitch, GetParam().pitch);
}

// ZeroIsIgnored expects pitch 1.0, so setFrequency(0) must leave the playback rate unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, SoundSampleFrequencyTest,
    ::testing::Values(
        FrequencyCase{"SlowChimes", 44100, 30000.0f, 30000.0f / 44100.0f},
        FrequencyCase{"NormalChimes", 44100, 44100.0f, 1.0f},
        FrequencyCase{"CrateNoteOfTheThirdCrate", 44100, 1.4f * 44100.0f, 1.4f},
        FrequencyCase{"FileAtHalfRate", 22050, 44100.0f, 2.0f},
        FrequencyCase{"ZeroIsIgnored", 44100, 0.0f, 1.0f}),
    CaseName());

TEST_F(SoundSampleTest, PauseAndResumeHoldEveryPlaybackOfTheSample)
{
    tone("tick.wav");
    SoundSample sample;
    sample.load("tick.wav", "ticking", true);
    // Two overlapping playbacks of one sample, so pause and resume must reach both channels and
    // not only the newest.
    const audio::Handle first = sample.play();
    const audio::Handle second = sample.play();
    sample.pause();
    EXPECT_TRUE(audio::channelInfo(first).paused);
    EXPECT_TRUE(audio::channelInfo(second).paused);
    sample.resume();
    EXPECT_TRUE(audio::channelInfo(first).playing);
    EXPECT_TRUE(audio::channelInfo(second).playing);
}

struct BadSampleCase {
    const char* name;
    std::optional<std::string> content; // none: no file at all
};

void PrintTo(const BadSampleCase& c, std::ostream* out) { *out << c.name; }

class SoundSampleBadFileTest : public SoundSampleTest, public ::testing::WithParamInterface<BadSampleCase> {};

TEST_P(SoundSampleBadFileTest, ThrowsWithTheFileName)
{
    // Without content no file is written, so the Missing case loads a path that does not exist at
    // all.
    if (GetParam().content)
        workspace.writeFile("data/sounds/bad.wav", *GetParam().content);
    SoundSample sample;
    try {
        sample.load("data\\sounds\\bad.wav", "bad", false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        // For every kind of failure, the message repeats the path exactly as passed, backslashes
        // included.
        EXPECT_STREQ(error.what(), "Unable to load sample: data\\sounds\\bad.wav");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundSampleBadFileTest,
    ::testing::Values(
        BadSampleCase{"Missing", std::nullopt},
        BadSampleCase{"Empty", ""},
        BadSampleCase{"Garbage", std::string(5000, '\x7f')},
        BadSampleCase{"HeaderOnly", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)}),
    CaseName());

// A plain TEST without the fixture, so audio::start is never called and loading an otherwise valid
// 441-frame tone must throw.
TEST(SoundSampleWithoutOutputTest, CannotLoad)
{
    TempWorkspace workspace;
    writeTone(workspace.root() / "tone.wav", 44100, 2, 441);
    SoundSample sample;
    EXPECT_THROW(sample.load("tone.wav", "tone", false), std::runtime_error);
}

struct PlayAtCase {
    const char* name;
    int index;
    // Indices of the samples expected to have at least one channel after the call.
    std::vector<std::size_t> playing;
};

void PrintTo(const PlayAtCase& c, std::ostream* out) { *out << c.name; }

class PlaySampleAtTest : public SoundSampleTest, public ::testing::WithParamInterface<PlayAtCase> {};

TEST_P(PlaySampleAtTest, PlaysOnlyAnIndexInsideTheList)
{
    tone("a.wav");
    tone("b.wav");
    SoundSample first;
    SoundSample second;
    first.load("a.wav", "a", true);
    second.load("b.wav", "b", true);
    const std::vector<SoundSample*> samples = {&first, &second};

    // Only an index in [0, size) may play. The value 2 equals the size and -1 is negative, so
    // neither of those cases plays anything.
    playSampleAt(samples, GetParam().index);

    std::vector<std::size_t> playing;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (!audio::sampleChannels(samples[i]->handle()).empty())
            playing.push_back(i);
    EXPECT_EQ(playing, GetParam().playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaySampleAtTest,
    ::testing::Values(
        PlayAtCase{"First", 0, {0}},
        PlayAtCase{"Last", 1, {1}},
        PlayAtCase{"EqualToSize", 2, {}},
        PlayAtCase{"Negative", -1, {}}),
    CaseName());

}
