/*
 * Checks the platform audio layer end to end against real OpenAL contexts: loading and refusing
 * files, per-sample and global volumes, sample channel reuse, stream positions, clock-driven
 * volume slides, and output backends. The AudioTest fixture starts audio before each test and
 * stops it after, so every test begins with no handles. Tones are written into a per-test
 * workspace by writeTone and loaded from there. Backend tests need a fresh OpenAL per backend, so
 * each one runs its body in a child process through a death test and reads back only the exit
 * code, the standard error and the files the child leaves in a shared folder.
 */
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "support/AudioTesting.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace audio = platform::audio;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(audio::start());
        // Global volumes survive stop(), as the stop test shows, so they are reset here to keep
        // one test's settings out of the next.
        audio::setGlobalSampleVolume(100);
        audio::setGlobalStreamVolume(100);
    }

    // Stopping invalidates every handle, so handles never carry from one test into another.
    void TearDown() override { audio::stop(); }

    std::filesystem::path tone(const std::string& name, int rate, int channels, int frames,
        SoundFormat format = SoundFormat::Wave) const
    {
        const auto path = workspace.root() / name;
        writeTone(path, rate, channels, frames, format);
        return path;
    }

    audio::Handle loopingSample() const
    {
        // 4410 frames at 44100 Hz is a 0.1 s stereo loop that keeps playing for as long as any
        // test runs.
        return audio::loadSample(tone("loop.wav", 44100, 2, 4410), true);
    }

    audio::Handle playingStream() const
    {
        // A one-second looping Ogg stream started with true, which plays it from its beginning.
        const audio::Handle stream = audio::createStream(tone("music.ogg", 44100, 2, 44100, SoundFormat::OggVorbis), true);
        audio::playStream(stream, true);
        return stream;
    }

    TempWorkspace workspace;
};

TEST_F(AudioTest, StartingAgainKeepsWhatIsLoaded)
{
    const audio::Handle sample = loopingSample();
    ASSERT_NE(sample, 0u);
    // Calling start while already started returns true without dropping the sample loaded above.
    EXPECT_TRUE(audio::start());
    EXPECT_TRUE(audio::isStarted());
    EXPECT_FALSE(audio::isSilent());
    EXPECT_EQ(audio::outputDescription(), "Audio output: No Output");
    EXPECT_TRUE(audio::channelInfo(audio::playSample(sample)).playing);
}

TEST_F(AudioTest, MonoSampleIsUpmixedAndKeepsItsRate)
{
    const audio::Handle sample = audio::loadSample(tone("mono.wav", 22050, 1, 2205), false);
    const std::optional<audio::SampleInfo> info = audio::sampleInfo(sample);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileChannels, 1);
    EXPECT_EQ(info->bufferChannels, 2);
    EXPECT_EQ(info->rate, 22050);
    EXPECT_EQ(info->frames, 2205u);
    EXPECT_EQ(info->volume, 100);
    EXPECT_FLOAT_EQ(info->frequency, 22050.0f);
    // The sample's default frequency equals its file rate, so playback pitch is 22050 / 22050 =
    // 1.0.
    EXPECT_FLOAT_EQ(audio::channelInfo(audio::playSample(sample)).pitch, 1.0f);
}

TEST_F(AudioTest, SampleDefaultsApplyToLaterPlaybacksOnly)
{
    const audio::Handle sample = audio::loadSample(tone("mono.wav", 22050, 1, 22050), true);
    const audio::Handle before = audio::playSample(sample);
    // These set defaults for new playbacks; the channel already returned in before keeps the gain
    // and pitch it started with.
    audio::setSampleVolume(sample, 40);
    audio::setSampleFrequency(sample, 44100.0f);
    const audio::Handle after = audio::playSample(sample);

    EXPECT_FLOAT_EQ(audio::channelInfo(before).gain, 1.0f);
    EXPECT_FLOAT_EQ(audio::channelInfo(before).pitch, 1.0f);
    EXPECT_FLOAT_EQ(audio::channelInfo(after).gain, 0.4f);
    // Pitch is the default frequency over the file rate: 44100 / 22050 = 2.0, and volume 40 gives
    // gain 0.4.
    EXPECT_FLOAT_EQ(audio::channelInfo(after).pitch, 2.0f);
}

TEST_F(AudioTest, GlobalVolumesReachPlayingChannelsOfTheirGroupOnly)
{
    const audio::Handle sample = loopingSample();
    audio::setSampleVolume(sample, 50);
    const audio::Handle channel = audio::playSample(sample);
    const audio::Handle stream = playingStream();
    audio::setStreamVolume(stream, 80);

    audio::setGlobalSampleVolume(40);
    // Channel gain is global sample volume times sample volume: 0.4 × 0.5 = 0.2, while the stream
    // keeps its own 0.8 because sample globals do not touch it.
    EXPECT_FLOAT_EQ(audio::channelInfo(channel).gain, 0.2f);
    EXPECT_FLOAT_EQ(audio::channelInfo(stream).gain, 0.8f);

    audio::setGlobalStreamVolume(25);
    EXPECT_FLOAT_EQ(audio::channelInfo(channel).gain, 0.2f);
    // Now the stream group scales: 0.8 × 0.25 = 0.2, and the sample channel stays at 0.2.
    EXPECT_FLOAT_EQ(audio::channelInfo(stream).gain, 0.2f);

    // Values above 100 are clamped to 100, so the sample channel goes back to 1.0 × 0.5 = 0.5.
    audio::setGlobalSampleVolume(250);
    EXPECT_EQ(audio::globalSampleVolume(), 100);
    EXPECT_FLOAT_EQ(audio::channelInfo(channel).gain, 0.5f);
}

TEST_F(AudioTest, PausingASampleHoldsEachOfItsPlaybacks)
{
    const audio::Handle sample = loopingSample();
    const audio::Handle other = audio::loadSample(tone("other.wav", 44100, 2, 4410), true);
    const audio::Handle first = audio::playSample(sample);
    const audio::Handle second = audio::playSample(sample);
    const audio::Handle unrelated = audio::playSample(other);
    // sampleChannels lists only the playbacks of this sample, in start order, leaving out the
    // channel of other.
    EXPECT_EQ(audio::sampleChannels(sample), (std::vector<audio::Handle>{first, second}));

    audio::pauseSample(sample);
    EXPECT_TRUE(audio::channelInfo(first).paused);
    EXPECT_TRUE(audio::channelInfo(second).paused);
    EXPECT_TRUE(audio::channelInfo(unrelated).playing);
    // Pausing holds existing channels only; it does not block playSample from starting another.
    EXPECT_NE(audio::playSample(sample), 0u) << "a paused sample can still start a new playback";

    audio::resumeSample(sample);
    EXPECT_TRUE(audio::channelInfo(first).playing);
    EXPECT_TRUE(audio::channelInfo(second).playing);
}

TEST_F(AudioTest, ManyPlaybacksReuseTheOldestChannel)
{
    const audio::Handle sample = loopingSample();
    const audio::Handle oldest = audio::playSample(sample);
    // 101 playbacks of one sample in all; once none is free, a new playback takes over the oldest
    // channel, so the first handle is no longer playing.
    audio::Handle newest = 0;
    for (int i = 0; i < 100; ++i)
        newest = audio::playSample(sample);
    EXPECT_FALSE(audio::channelInfo(oldest).playing);
    EXPECT_TRUE(audio::channelInfo(newest).playing);
}

TEST_F(AudioTest, FreedSampleLetsItsPlaybackFinishButLoopsStopAtOnce)
{
    const audio::Handle once = audio::loadSample(tone("once.wav", 44100, 2, 44100), false);
    const audio::Handle looping = loopingSample();
    const audio::Handle onceChannel = audio::playSample(once);
    const audio::Handle loopChannel = audio::playSample(looping);

    // Freeing a one-shot sample leaves its channel to run to the end, but a looping one would
    // never end, so its channel stops here.
    audio::freeSample(once);
    audio::freeSample(looping);
    EXPECT_TRUE(audio::channelInfo(onceChannel).playing);
    EXPECT_FALSE(audio::channelInfo(loopChannel).playing);
    EXPECT_FALSE(audio::sampleInfo(once));
    // A freed handle is unknown afterwards: sampleInfo gives nothing and playSample returns 0.
    EXPECT_EQ(audio::playSample(once), 0u);
}

TEST_F(AudioTest, PlayingAPlayingStreamDoesNotRestartIt)
{
    const audio::Handle stream = playingStream();
    // Waits for the stream to move so the restart check has a nonzero position to fall below.
    ASSERT_TRUE(eventually([&] { return audio::streamPosition(stream) > 0; }));
    const std::uint64_t reached = audio::streamPosition(stream);
    // With false a playing stream goes on from where it is; with true below it starts over, so its
    // position drops under reached.
    EXPECT_TRUE(audio::playStream(stream, false));
    EXPECT_GE(audio::streamPosition(stream), reached);

    EXPECT_TRUE(audio::playStream(stream, true));
    EXPECT_LT(audio::streamPosition(stream), reached);
}

TEST_F(AudioTest, StoppedStreamGoesOnFromWhereItStopped)
{
    const audio::Handle stream = playingStream();
    ASSERT_TRUE(eventually([&] { return audio::streamPosition(stream) > 0; }));
    EXPECT_TRUE(audio::stopStream(stream));
    EXPECT_FALSE(audio::channelInfo(stream).playing);
    const std::uint64_t stoppedAt = audio::streamPosition(stream);

    // After stopStream, playing with false resumes at the stopped position rather than at zero.
    EXPECT_TRUE(audio::playStream(stream, false));
    EXPECT_TRUE(audio::channelInfo(stream).playing);
    EXPECT_GE(audio::streamPosition(stream), stoppedAt);
}

TEST_F(AudioTest, LoopingStreamPlaysPastItsEndAndAShortOneEnds)
{
    // 0.05 s files: the looping one fills its whole queue by starting over.
    const audio::Handle looping = audio::createStream(tone("short.wav", 44100, 1, 2205), true);
    const audio::Handle once = audio::createStream(tone("once.wav", 44100, 1, 2205), false);
    audio::playStream(looping, false);
    audio::playStream(once, false);

    // More than 3 × 2205 frames is only possible if the looping stream wrapped past its end at
    // least three times.
    EXPECT_TRUE(eventually([&] { return audio::streamPosition(looping) > 3 * 2205; }));
    EXPECT_TRUE(eventually([&] { return !audio::channelInfo(once).playing; }));
    // The one-shot stream stops exactly at its last frame, 2205, and its channel ends.
    EXPECT_EQ(audio::streamPosition(once), 2205u);
    EXPECT_TRUE(audio::channelInfo(looping).playing);
}

TEST_F(AudioTest, VolumeSlideFollowsTheClock)
{
    const audio::Handle stream = playingStream();
    audio::setStreamVolume(stream, 80);
    audio::slideStreamVolume(stream, 0, 2000);

    platform::Clock::advance(500);
    audio::update();
    // The slide runs linearly from 80 to 0 over 2000 ms; after 500 ms it reaches 80 − 80 × 500 /
    // 2000 = 60, which becomes gain 0.6.
    EXPECT_FLOAT_EQ(audio::streamVolume(stream), 60.0f);
    EXPECT_FLOAT_EQ(audio::channelInfo(stream).gain, 0.6f);

    platform::Clock::advance(1500);
    audio::update();
    EXPECT_FLOAT_EQ(audio::streamVolume(stream), 0.0f);
    EXPECT_FLOAT_EQ(audio::channelInfo(stream).gain, 0.0f);
    // A slide down to zero leaves the stream playing at zero gain instead of stopping it.
    EXPECT_TRUE(audio::channelInfo(stream).playing);
}

TEST_F(AudioTest, SettingTheVolumeEndsASlide)
{
    const audio::Handle stream = playingStream();
    audio::slideStreamVolume(stream, 0, 1000);
    // Setting the volume cancels the pending slide, so after the slide's full 1000 ms the volume
    // is still 70.
    audio::setStreamVolume(stream, 70);
    platform::Clock::advance(1000);
    audio::update();
    EXPECT_FLOAT_EQ(audio::streamVolume(stream), 70.0f);
}

TEST_F(AudioTest, AudioThreadMovesSlidesOnWithoutTheMainLoop)
{
    const audio::Handle stream = playingStream();
    audio::slideStreamVolume(stream, 0, 300);
    platform::Clock::advance(300);
    // No update() is called here, so only the audio thread can apply the finished 300 ms slide.
    EXPECT_TRUE(eventually([&] { return audio::channelInfo(stream).gain == 0.0f; }));
}

struct BadFileCase {
    const char* name;
    std::optional<std::string> content; // none: no file at all
};

// Lets GoogleTest print a case by its name instead of dumping its content bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class AudioBadFileTest : public AudioTest, public ::testing::WithParamInterface<BadFileCase> {};

std::string waveHeaderWithoutFrames()
{
    // A 44-byte header used whole by the NoFrames case and cut to its first 20 bytes by the
    // Truncated case.
    std::string header("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0", 44);
    return header;
}

TEST_P(AudioBadFileTest, GivesNoHandle)
{
    const std::filesystem::path path = workspace.root() / "bad.wav";
    // The Missing case writes nothing, so the path does not exist.
    if (GetParam().content)
        workspace.writeFile("bad.wav", *GetParam().content);
    EXPECT_EQ(audio::loadSample(path, false), 0u);
    // Both loaders must reject each case, since samples and streams read files separately.
    EXPECT_EQ(audio::createStream(path, true), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioBadFileTest,
    ::testing::Values(
        BadFileCase{"Missing", std::nullopt},
        BadFileCase{"Empty", ""},
        BadFileCase{"Garbage", std::string(3000, '\x5a')},
        BadFileCase{"NoFrames", waveHeaderWithoutFrames()},
        BadFileCase{"Truncated", waveHeaderWithoutFrames().substr(0, 20)}),
    CaseName());

TEST_F(AudioTest, ThreeChannelFileIsRefused)
{
    // Only mono and stereo files load; three channels give handle 0.
    EXPECT_EQ(audio::loadSample(tone("surround.wav", 44100, 3, 441), false), 0u);
}

TEST_F(AudioTest, AfterStopNothingIsLoadedAndOldHandlesAreIgnored)
{
    const audio::Handle sample = loopingSample();
    const audio::Handle stream = playingStream();
    audio::stop();
    EXPECT_FALSE(audio::isStarted());
    EXPECT_EQ(audio::loadSample(workspace.root() / "loop.wav", false), 0u);
    EXPECT_EQ(audio::createStream(workspace.root() / "music.ogg", true), 0u);
    EXPECT_EQ(audio::playSample(sample), 0u);
    EXPECT_FALSE(audio::playStream(stream, true));
    audio::setGlobalSampleVolume(30);
    // Global volumes are plain settings and can be changed and read back while audio is stopped.
    EXPECT_EQ(audio::globalSampleVolume(), 30) << "global volumes hold without output";

    ASSERT_TRUE(audio::start());
    // Starting again does not revive handles issued before the stop.
    EXPECT_FALSE(audio::sampleInfo(sample)) << "handles from before the stop stay invalid";
}

// OpenAL reads its backend list once per process, so each backend under test
// runs in a fresh process: the thread-safe death test style runs the test
// again in a new process, which finds the parent's folder in the environment.
class AudioBackendTest : public ::testing::Test {
protected:
    static constexpr const char* folderVariable = "VINTRA_AUDIO_TEST_FOLDER";

    void SetUp() override
    {
        // The threadsafe style re-runs this whole test in the child, SetUp included, so the child
        // reaches the early return below and shares the parent's folder.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* parentFolder = std::getenv(folderVariable)) {
            folder = parentFolder;
            return;
        }
        workspace.emplace();
        folder = workspace->root();
        setenv(folderVariable, folder.c_str(), 1);
        // Saved so TearDown can put back the drivers setting each test overrides.
        previousDrivers = std::getenv("ALSOFT_DRIVERS") ? std::getenv("ALSOFT_DRIVERS") : "";
    }

    void TearDown() override
    {
        unsetenv(folderVariable);
        unsetenv("ALSOFT_CONF");
        setenv("ALSOFT_DRIVERS", previousDrivers.c_str(), 1);
    }

    std::optional<TempWorkspace> workspace;
    std::filesystem::path folder;
    std::string previousDrivers;
};

// GoogleTest assertions inside the child would not reach the parent, so a failed check prints its
// condition and exits with 1, which the parent's exit-code-0 expectation reports; std::_Exit skips
// destructors and atexit handlers in the child.
#define CHECK_IN_CHILD(condition) \
    if (!(condition)) { \
        std::fprintf(stderr, "failed: %s\n", #condition); \
        std::_Exit(1); \
    }

void checkSilentOutput(const std::filesystem::path& folder)
{
    // A manual clock starting at 0 means silent playback moves only when the test advances it.
    platform::Clock::useManual(0);
    CHECK_IN_CHILD(audio::start());
    CHECK_IN_CHILD(audio::isSilent());
    CHECK_IN_CHILD(audio::outputDescription() == "No audio output device: sound is silent");

    writeTone(folder / "blip.wav", 44100, 1, 4410);
    writeTone(folder / "music.wav", 44100, 2, 44100);
    const audio::Handle sample = audio::loadSample(folder / "blip.wav", false);
    const audio::Handle channel = audio::playSample(sample);
    CHECK_IN_CHILD(audio::channelInfo(channel).playing);
    const audio::Handle stream = audio::createStream(folder / "music.wav", true);
    CHECK_IN_CHILD(audio::playStream(stream, true));

    // Silent output moves on with the clock: the 0.1 s blip ends.
    platform::Clock::advance(200);
    // The blip is 4410 frames at 44100 Hz, 0.1 s, so 200 ms carries it past its end.
    audio::update();
    CHECK_IN_CHILD(!audio::channelInfo(channel).playing);
    const std::uint64_t reached = audio::streamPosition(stream);
    CHECK_IN_CHILD(reached > 0);

    audio::pauseOutput();
    platform::Clock::advance(200);
    audio::update();
    // While output is paused, advancing the clock must not move the stream.
    CHECK_IN_CHILD(audio::streamPosition(stream) == reached);

    audio::resumeOutput();
    platform::Clock::advance(200);
    audio::update();
    CHECK_IN_CHILD(audio::streamPosition(stream) > reached);
    audio::stop();
    std::fprintf(stderr, "silent output works\n");
    std::_Exit(0);
}

TEST_F(AudioBackendTest, WithoutAnOutputDeviceEverythingRunsSilently)
{
    setenv("ALSOFT_DRIVERS", "nonexistent", 1);
    // An unknown driver name leaves OpenAL with no device, forcing the silent fallback.
    EXPECT_EXIT(checkSilentOutput(folder), ::testing::ExitedWithCode(0), "silent output works");
}

void startWithoutASoundCard()
{
    CHECK_IN_CHILD(audio::start());
    CHECK_IN_CHILD(audio::isSilent());
    // With no device found, start still succeeds and keeps a report of why for the log.
    CHECK_IN_CHILD(!audio::missingDeviceReport().empty());
    std::fprintf(stderr, "started silently\n");
    audio::stop();
    std::_Exit(0);
}

// ALSA and OpenAL complain while they look for the card; the complaints are
// kept for the log and the standard error holds nothing of them.
TEST_F(AudioBackendTest, WithoutASoundCardTheLibrariesComplaintsAreKeptFromTheStandardError)
{
    // The config and the ALSA-only driver list make start look for a card it cannot open.
    std::ofstream(folder / "alsoft.conf") << "[alsa]\ndevice = hw:99\n";
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    // Eq demands that standard error holds exactly this line, so any library complaint printed
    // there fails the test.
    EXPECT_EXIT(startWithoutASoundCard(), ::testing::ExitedWithCode(0), ::testing::Eq("started silently\n"));
}

void writeToWaveFile(const std::filesystem::path& folder)
{
    CHECK_IN_CHILD(audio::start());
    CHECK_IN_CHILD(audio::outputDescription() == "Audio output: Wave File Writer");
    writeTone(folder / "loop.wav", 44100, 2, 4410);
    audio::playSample(audio::loadSample(folder / "loop.wav", true));
    // The writer writes as the sound plays: each step lasts until it wrote more.
    const auto written = [&] {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(folder / "out.wav", error);
        // The file may not exist yet; a size of 0 then lets the first wait pass once it appears.
        return error ? 0 : size;
    };
    // Each call records the current size and waits for the file to grow beyond it.
    const auto writesOn = [&] {
        const std::uintmax_t before = written();
        return eventually([&] { return written() > before; });
    };
    CHECK_IN_CHILD(writesOn());
    audio::pauseOutput();
    // The writer keeps writing even while output is paused, so the file must still grow here.
    CHECK_IN_CHILD(writesOn());
    audio::resumeOutput();
    CHECK_IN_CHILD(writesOn());
    audio::stop();
    std::_Exit(0);
}

TEST_F(AudioBackendTest, PausingNeverCorruptsTheWaveWriterFile)
{
    std::ofstream(folder / "alsoft.conf") << "[wave]\nfile=" << (folder / "out.wav").string() << "\n";
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    // The empty pattern matches any standard error; only the exit code and the file matter.
    EXPECT_EXIT(writeToWaveFile(folder), ::testing::ExitedWithCode(0), "");

    // The RIFF header's length must cover exactly what was written.
    const std::string written = workspace->readFile("out.wav");
    // Larger than a bare 44-byte header, so sound data was written.
    ASSERT_GT(written.size(), 44u);
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(written[i])); };
    // The RIFF length is little-endian in bytes 4 to 7 and counts everything after the first 8
    // bytes, so adding 8 must give the file size.
    const std::uint32_t riffLength = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    EXPECT_EQ(riffLength + 8, written.size());
}

}
