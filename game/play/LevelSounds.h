#pragma once

#include <array>

class Engine;
class SoundSample;

// The playing screen's samples, each at the volume of its property, loaded
// once in this order, and the shatter that every playing screen has; the
// engine owns them.
struct LevelSounds {
    LevelSounds(Engine& engine, SoundSample* recordShatter);

    SoundSample* recordShatter;
    SoundSample* recordScratch;
    SoundSample* recordClick;
    SoundSample* recordMatch;
    SoundSample* goldMatch;
    SoundSample* needleDrop;
    // The deal.
    SoundSample* cardSound;
    SoundSample* dropCover;
    std::array<SoundSample*, 3> levelIntro;
    SoundSample* ticking;
    SoundSample* clickClock;
    SoundSample* clickCover;
};
