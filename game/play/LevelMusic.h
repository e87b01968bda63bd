#pragma once

#include "engine/PendingTimers.h"

#include <array>

class Engine;
class MusicStream;
struct LevelSounds;

// The level's music: two in-game streams that take turns from level to
// level, and the music of a genre, which a turntable on the stereo plays
// after the needle drops. Running clocks turn it down; a shatter scratches
// the genre music off.
class LevelMusic {
public:
    LevelMusic(Engine& engine, PendingTimers& screenTimers, const LevelSounds& sounds);

    // Both in-game streams at the level's volume; the genre streams stop,
    // on the first level once the menu music has had time to fade.
    void prepareLevelMusic(int level);
    // The in-game stream stops and the other one takes its place.
    void switchIngameMusic();
    // At the end of the intro: the genre music when a turntable stands on
    // the stereo and a genre was chosen, else the in-game stream.
    void playLevelMusic(bool turntableOnStereo);
    // A turntable caught a record: the needle drops and the record's genre
    // plays a moment later.
    void dropNeedle(int genre);
    // The genre music that was about to start does not; true when one was.
    bool cancelNeedleDrop();
    // The genre music is scratched off and the in-game stream plays again.
    void scratch();
    // While clocks run, the music plays at half its volume.
    void turnDownForClocks();
    // Only the genre music that the clocks turned down is turned up again:
    // one a turntable chose meanwhile plays on as it is.
    void turnUpAfterClocks();

    // By genre index; any other leaves the choice as it was.
    void selectGenreMusic(int genre);
    void playGenreMusic();
    void stopMusic();
    void fadeOutMusic();

private:
    void stopSounds();

    PendingTimers& timers;
    const LevelSounds& sounds;
    std::array<MusicStream*, 2> ingameMusic{};
    MusicStream* currentMusic = nullptr;
    MusicStream* genreMusic = nullptr;
    // The genre music the running clocks turned down, or null.
    MusicStream* slowedGenreMusic = nullptr;
    std::array<MusicStream*, 8> genreStreams{};
    int savedMusicVolume = 0;
    int ingameVolume = 100;
    // The start of a genre's music after a turntable catch.
    PendingTimers genreMusicStart;
};
