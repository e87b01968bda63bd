/*
 * Drives the level's music through pointers to streams the engine made in the constructor:
 * currentMusic alternates between the two in-game streams and genreMusic is the genre stream last
 * selected. A needle drop starts the genre stream after a one-second timer that cancelNeedleDrop
 * can stop. The clock pair saves and restores volumes, so turnDownForClocks must come before
 * turnUpAfterClocks.
 */
#include "game/play/LevelMusic.h"

#include "engine/Engine.h"
#include "engine/MusicStream.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "game/play/LevelSounds.h"

namespace {

constexpr int levelMusicVolume = 65;
constexpr int fullVolume = 100;
constexpr float musicFadeSeconds = 2.5f;
constexpr std::uint32_t needleDropMs = 1000;

// Genre music by genre index.
const char* const genreMusicKeys[] = {"music_rock", "music_jazz", "music_disco", "music_hiphop", "music_country",
    "music_reggae", "music_techno", "music_classical"};

}

LevelMusic::LevelMusic(Engine& engine, PendingTimers& screenTimers, const LevelSounds& sounds)
    : timers(screenTimers)
    , sounds(sounds)
    , genreMusicStart(screenTimers)
{
    ingameMusic[0] = engine.addStream(resources().getProperty("music_ingame1"), true);
    ingameMusic[1] = engine.addStream(resources().getProperty("music_ingame2"), true);
    currentMusic = ingameMusic[1];
    for (std::size_t genre = 0; genre < genreStreams.size(); ++genre)
        genreStreams[genre] = engine.addStream(resources().getProperty(genreMusicKeys[genre]), true);
}

void LevelMusic::prepareLevelMusic(int level)
{
    for (MusicStream* stream : ingameMusic)
        stream->setVolume(levelMusicVolume);
    ingameVolume = levelMusicVolume;
    // Any level below 2 takes the delayed path, not only the first.
    if (level >= 2) {
        stopSounds();
        return;
    }
    // A fade length of 1.5 seconds gives a delay of 1500 ms.
    const auto delay = static_cast<std::uint32_t>(propertyFloat("titleScreenMusicFadeLength") * 1000);
    timers.after(delay, [this] { stopSounds(); });
}

void LevelMusic::switchIngameMusic()
{
    currentMusic->stop();
    // Each call toggles: stream 1 becomes stream 0, and the next call brings stream 1 back.
    currentMusic = currentMusic == ingameMusic[0] ? ingameMusic[1] : ingameMusic[0];
}

void LevelMusic::playLevelMusic(bool turntableOnStereo)
{
    if (turntableOnStereo && genreMusic)
        genreMusic->play(true);
    else
        currentMusic->play(true);
}

void LevelMusic::dropNeedle(int genre)
{
    currentMusic->stop();
    sounds.needleDrop->play();
    if (genreMusic)
        genreMusic->stop();
    selectGenreMusic(genre);
    // Cancelling first leaves a single pending start, so two quick catches play only the second
    // genre.
    genreMusicStart.cancelAll();
    genreMusicStart.after(needleDropMs, [this] { playGenreMusic(); });
}

bool LevelMusic::cancelNeedleDrop()
{
    if (genreMusicStart.empty())
        return false;
    genreMusicStart.cancelAll();
    return true;
}

void LevelMusic::scratch()
{
    currentMusic->play(true);
    sounds.recordScratch->play();
    if (genreMusic)
        genreMusic->stop();
}

void LevelMusic::turnDownForClocks()
{
    // The saved volume is the in-game level set by prepareLevelMusic; at 65 the stream drops to
    // 32, by integer halving.
    savedMusicVolume = ingameVolume;
    currentMusic->setVolume(ingameVolume / 2);
    slowedGenreMusic = genreMusic;
    if (slowedGenreMusic)
        slowedGenreMusic->setVolume(fullVolume / 2);
}

void LevelMusic::turnUpAfterClocks()
{
    // Before any turnDownForClocks the saved volume is 0, so the calls must come in pairs.
    currentMusic->setVolume(savedMusicVolume);
    if (slowedGenreMusic)
        slowedGenreMusic->setVolume(fullVolume);
    slowedGenreMusic = nullptr;
}

void LevelMusic::selectGenreMusic(int genre)
{
    // Out-of-range indices are ignored.
    if (genre >= 0 && genre < static_cast<int>(genreStreams.size()))
        genreMusic = genreStreams[static_cast<std::size_t>(genre)];
}

void LevelMusic::playGenreMusic()
{
    if (genreMusic)
        genreMusic->play(true);
}

void LevelMusic::stopSounds()
{
    for (MusicStream* stream : genreStreams) {
        stream->stop();
        // Back to full, undoing any half volume the clocks left on a genre stream.
        stream->setVolume(fullVolume);
    }
}

void LevelMusic::stopMusic()
{
    currentMusic->stop();
    if (genreMusic)
        genreMusic->stop();
}

void LevelMusic::fadeOutMusic()
{
    currentMusic->fadeOut(musicFadeSeconds);
    if (genreMusic)
        genreMusic->fadeOut(musicFadeSeconds);
}
