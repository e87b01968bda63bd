/*
 * Checks MusicStream against platform::audio: each test starts audio, sets the global stream
 * volume to 100 and writes a tone as Ogg Vorbis to data/music/title.ogg. Tests read channel state,
 * gain and stream position through the stream's handle. Fades follow platform::Clock and move on
 * audio::update or on the audio thread. With audio running, a file that cannot be used makes the
 * constructor throw; without audio started, construction succeeds and the stream stays silent.
 */
#include "engine/MusicStream.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "support/AudioTesting.h"
#include "support/CaseName.h"
#include "support/TempWorkspace.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

namespace audio = platform::audio;

namespace {

class MusicStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(audio::start());
        audio::setGlobalStreamVolume(100);
        // The tone is written after audio starts and before any stream opens it.
        writeTone(workspace.root() / "data/music/title.ogg", 44100, 2, 44100, SoundFormat::OggVorbis);
    }

    void TearDown() override { audio::stop(); }

    // Reads the channel's gain, so volume 65 shows as 0.65.
    static float gain(const MusicStream& stream) { return audio::channelInfo(stream.handle()).gain; }

    TempWorkspace workspace;
};

TEST_F(MusicStreamTest, PlaysAndStopsWithItsFlag)
{
    // Opened with backslashes and a capitalised name, it still finds title.ogg; getFileName gives
    // the name back as passed.
    MusicStream stream("data\\music\\Title.ogg", true);
    EXPECT_EQ(stream.getFileName(), "data\\music\\Title.ogg");
    EXPECT_FALSE(stream.isPlaying());
    // stop returns false when nothing is playing.
    EXPECT_FALSE(stream.stop()) << "nothing to stop";

    EXPECT_TRUE(stream.play(true));
    EXPECT_TRUE(stream.isPlaying());
    EXPECT_TRUE(audio::channelInfo(stream.handle()).playing);

    EXPECT_TRUE(stream.stop());
    EXPECT_FALSE(stream.isPlaying());
    EXPECT_FALSE(audio::channelInfo(stream.handle()).playing);
}

TEST_F(MusicStreamTest, PlayingStreamIsNotStartedAgain)
{
    MusicStream stream("data/music/title.ogg", true);
    stream.play(true);
    // Waits until playback has moved, so a restart by the second play would show as a lower
    // position.
    ASSERT_TRUE(eventually([&] { return audio::streamPosition(stream.handle()) > 0; }));
    const std::uint64_t reached = audio::streamPosition(stream.handle());

    EXPECT_TRUE(stream.play(true));
    // A second play(true) keeps the position.
    EXPECT_GE(audio::streamPosition(stream.handle()), reached);
}

enum class AfterFade { Play, Stop };

struct FadeCase {
    const char* name;
    AfterFade action;
    bool playingAfter;
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.name; }

class MusicStreamFadeTest : public MusicStreamTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(MusicStreamFadeTest, FadeReachesSilenceAndTheNextCallBringsTheVolumeBack)
{
    MusicStream stream("data/music/title.ogg", true);
    // Volume 65 means gain 0.65; at 1250 ms, halfway through the 2.5 s fade, the gain is half of
    // that, 0.325.
    stream.setVolume(65);
    stream.play(true);
    stream.fadeOut(2.5f);

    platform::Clock::advance(1250);
    audio::update();
    EXPECT_FLOAT_EQ(gain(stream), 0.325f);

    // The audio thread finishes the fade while the main loop does nothing.
    platform::Clock::advance(1250);
    // eventually polls until the audio thread brings the gain to 0, with no update from the test.
    EXPECT_TRUE(eventually([&] { return gain(stream) == 0.0f; }));
    EXPECT_TRUE(stream.isPlaying());
    EXPECT_TRUE(audio::channelInfo(stream.handle()).playing) << "a faded stream plays on silently";

    // play(false) and stop both restore the volume from before the fade, and an update 5 s later
    // leaves it there.
    if (GetParam().action == AfterFade::Play)
        stream.play(false);
    else
        stream.stop();
    EXPECT_FLOAT_EQ(gain(stream), 0.65f);
    EXPECT_EQ(stream.isPlaying(), GetParam().playingAfter);
    platform::Clock::advance(5000);
    audio::update();
    EXPECT_FLOAT_EQ(gain(stream), 0.65f) << "the fade is over for good";
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicStreamFadeTest,
    ::testing::Values(
        FadeCase{"PlayAgain", AfterFade::Play, true},
        FadeCase{"Stop", AfterFade::Stop, false}),
    CaseName());

TEST_F(MusicStreamTest, SecondFadeStillRestoresTheVolumeBeforeTheFirst)
{
    MusicStream stream("data/music/title.ogg", true);
    stream.setVolume(80);
    stream.play(true);
    stream.fadeOut(1.0f);
    platform::Clock::advance(500);
    audio::update();
    // The second fade starts from the half-faded gain, yet stop restores 0.8, the volume from
    // before the first fade.
    stream.fadeOut(1.0f);
    stream.stop();
    EXPECT_FLOAT_EQ(gain(stream), 0.8f);
}

TEST_F(MusicStreamTest, VolumeSetAfterAFadeIsKept)
{
    MusicStream stream("data/music/title.ogg", true);
    stream.setVolume(65);
    stream.play(true);
    stream.fadeOut(1.0f);
    // A volume set after a fade replaces the one saved before it.
    stream.setVolume(100);
    stream.play(false);
    EXPECT_FLOAT_EQ(gain(stream), 1.0f);
}

TEST_F(MusicStreamTest, FadeLengthsOutsideReasonAreSafe)
{
    MusicStream stream("data/music/title.ogg", true);
    stream.play(true);
    // Zero, negative and NaN lengths silence the stream at the next update.
    for (const float seconds : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        stream.setVolume(90);
        stream.fadeOut(seconds);
        audio::update();
        EXPECT_EQ(gain(stream), 0.0f) << seconds;
    }
    stream.setVolume(90);
    // A fade of 1e30 seconds moves the gain from 0.9 by less than 0.01 in 60 s.
    stream.fadeOut(1.0e30f);
    platform::Clock::advance(60000);
    audio::update();
    EXPECT_NEAR(gain(stream), 0.9f, 0.01f) << "an endless fade barely moves";
}

struct BadStreamCase {
    const char* name;
    std::optional<std::string> content; // none: no file at all
};

void PrintTo(const BadStreamCase& c, std::ostream* out) { *out << c.name; }

class MusicStreamBadFileTest : public MusicStreamTest, public ::testing::WithParamInterface<BadStreamCase> {};

TEST_P(MusicStreamBadFileTest, ThrowsWithTheFileName)
{
    // Writes the case's content, if any, as bad.ogg; the stream is then opened through the
    // backslash path.
    if (GetParam().content)
        workspace.writeFile("data/music/bad.ogg", *GetParam().content);
    // try and catch rather than EXPECT_THROW so the message can be compared; it holds the name as
    // passed, backslashes included.
    try {
        MusicStream stream("data\\music\\bad.ogg", true);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to create stream: data\\music\\bad.ogg");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicStreamBadFileTest,
    ::testing::Values(
        BadStreamCase{"Missing", std::nullopt},
        BadStreamCase{"Empty", ""},
        BadStreamCase{"Garbage", std::string(5000, '\x13')},
        BadStreamCase{"TruncatedOgg", std::string("OggS\0\x02\0\0\0\0", 10)}),
    CaseName());

TEST(MusicStreamWithoutOutputTest, IsSilentAndRaisesNothing)
{
    // No audio::start here, and the workspace holds no such file.
    TempWorkspace workspace;
    MusicStream stream("data\\music\\missing.ogg", true);
    // Handle 0 means no channel. play returns false yet isPlaying reports true, and the volume,
    // fade and stop calls raise nothing.
    EXPECT_EQ(stream.handle(), 0u);
    EXPECT_FALSE(stream.play(true));
    EXPECT_TRUE(stream.isPlaying());
    stream.setVolume(50);
    stream.fadeOut(1.0f);
    EXPECT_FALSE(stream.stop());
}

}
